#pragma once
// StoreReview: the store's in-app review card. First request the flow; if that answers
// NoError, launch it with the record it gave. Each answer arrives once, later, on the main
// thread; the game only reads the error code. Owned by Services; lives until
// Services::reset(). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class ReviewErrorCode : int {
    NoError = 0,
    ApiNotAvailable,
    StoreNotFound,
    InvalidRequest,
    InternalError,
    NetworkError,
    NotAvailableOnThisPlatform,
};

// The enumerator's name ("NoError", "NotAvailableOnThisPlatform"), or "Unknown(<n>)".
std::string errorName(ReviewErrorCode code);

// What a successful request hands to the launch; opaque to the game.
struct ReviewInfo {
    std::uint64_t token = 0;
};

struct ReviewResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info; // meaningful only when error is NoError
};

class StoreReview {
  public:
    virtual ~StoreReview() = default;
    virtual void requestReviewFlow(std::function<void(ReviewResult)> done) = 0;
    // Answers when the review card has closed.
    virtual void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};

} // namespace platform
