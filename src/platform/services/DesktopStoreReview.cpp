/*
 * Both flows answer through a posted closure, so the callback does not run inside the caller's own
 * call; with an empty callback nothing is posted, though requestReviewFlow has already shown its
 * toast.
 */
#include "platform/services/DesktopStoreReview.h"

#include "platform/core/MainThreadQueue.h"

namespace platform {

void DesktopStoreReview::requestReviewFlow(std::function<void(ReviewResult)> done) {
    if (_showToast) _showToast(kNotHereText, kToastSeconds);
    if (!done) return;
    MainThreadQueue::post([done = std::move(done)] {
        done({ReviewErrorCode::NotAvailableOnThisPlatform, {}});
    });
}

void DesktopStoreReview::launchReviewFlow(const ReviewInfo&, std::function<void(ReviewErrorCode)> done) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done)] { done(ReviewErrorCode::NotAvailableOnThisPlatform); });
}

} // namespace platform
