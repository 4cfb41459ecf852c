#pragma once
// DesktopStoreReview: a desktop has no store review card, and says so: every request and
// launch answers NotAvailableOnThisPlatform on the main thread at the start of the next
// frame (posted through MainThreadQueue). Owned by Services; main thread only; needs a
// running engine.
#include "platform/services/StoreReview.h"

namespace platform {

class DesktopStoreReview : public StoreReview {
  public:
    void requestReviewFlow(std::function<void(ReviewResult)> done) override;
    void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;
};

} // namespace platform
