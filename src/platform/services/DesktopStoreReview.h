#pragma once
// DesktopStoreReview: a desktop has no store review card, and says so: every request
// tells the player in a toast that reviews are given in the phone version's store, and
// every request and launch answers NotAvailableOnThisPlatform on the main thread at the
// start of the next frame (posted through MainThreadQueue). Owned by Services; main
// thread only; needs a running engine.
#include "platform/services/StoreReview.h"
#include "platform/services/Toast.h"

namespace platform {

class DesktopStoreReview : public StoreReview {
  public:
    static constexpr const char* kNotHereText = "Reviews are given in the phone version's store";
    static constexpr double kToastSeconds = 3.0;

    explicit DesktopStoreReview(ShowToast showToast = nullptr) : _showToast(std::move(showToast)) {}

    void requestReviewFlow(std::function<void(ReviewResult)> done) override;
    void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  private:
    ShowToast _showToast;
};

} // namespace platform
