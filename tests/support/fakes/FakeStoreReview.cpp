/*
 * Both calls record themselves, bind the scripted code to the caller's completion and pass it to
 * answer, which runs it now or posts it.
 */
#include "support/fakes/FakeStoreReview.h"

#include "platform/core/MainThreadQueue.h"

namespace platform {

void FakeStoreReview::requestReviewFlow(std::function<void(ReviewResult)> done) {
    ++requestCalls;
    ReviewResult result{_requestAnswer, {}};
    // Two successful requests get tokens 1 and 2; a failed one between them uses up none.
    if (_requestAnswer == ReviewErrorCode::NoError) result.info.token = _nextToken++;
    if (done) answer([done = std::move(done), result] { done(result); });
}

void FakeStoreReview::launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
    launches.push_back(info);
    // The code is captured now, so a later setLaunchAnswer does not change an answer already
    // posted.
    if (done) answer([done = std::move(done), code = _launchAnswer] { done(code); });
}

void FakeStoreReview::answer(std::function<void()> run) const {
    if (_atOnce)
        run();
    else
        MainThreadQueue::post(std::move(run));
}

} // namespace platform
