#pragma once
// FakeStoreReview: answers from a script. By default every request answers NoError and
// every launch NoError; a test sets other codes. Answers are posted to the main thread
// (next frame, like the real card) unless setAnswerAtOnce(true). Records every call.
// Owned by Services (testsupport::installFakeServices) or by a test; main thread only.
#include "platform/services/StoreReview.h"

#include <vector>

namespace platform {

class FakeStoreReview : public StoreReview {
  public:
    void requestReviewFlow(std::function<void(ReviewResult)> done) override;
    void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

    void setRequestAnswer(ReviewErrorCode code) { _requestAnswer = code; }
    void setLaunchAnswer(ReviewErrorCode code) { _launchAnswer = code; }
    // true: answer inside the call; needs no running engine.
    void setAnswerAtOnce(bool atOnce) { _atOnce = atOnce; }

    int requestCalls = 0;
    std::vector<ReviewInfo> launches; // the records the game launched with

  private:
    void answer(std::function<void()> run) const;

    ReviewErrorCode _requestAnswer = ReviewErrorCode::NoError;
    ReviewErrorCode _launchAnswer = ReviewErrorCode::NoError;
    std::uint64_t _nextToken = 1;
    bool _atOnce = false;
};

} // namespace platform
