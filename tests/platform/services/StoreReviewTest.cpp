/*
 * Checks the names of the review error codes and the callback timing of two review
 * implementations. A flow takes a callback, and by default its answer arrives when the engine
 * fixture steps a frame. The fake can also be scripted with answers, or told to answer inside the
 * call.
 */
#include "platform/services/DesktopStoreReview.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeStoreReview.h"

#include <optional>

using namespace platform;

using StoreReviewFrames = testsupport::EngineFixture;

TEST(StoreReview, ErrorNamesAreTheEnumeratorNames) {
    struct Case {
        ReviewErrorCode code;
        const char* name;
    };
    // The last case casts a number that has no enumerator, which must still give a readable name
    // that includes the number.
    for (const Case& c : {Case{ReviewErrorCode::NoError, "NoError"},
                          Case{ReviewErrorCode::StoreNotFound, "StoreNotFound"},
                          Case{ReviewErrorCode::NotAvailableOnThisPlatform, "NotAvailableOnThisPlatform"},
                          Case{static_cast<ReviewErrorCode>(99), "Unknown(99)"}}) {
        EXPECT_EQ(errorName(c.code), c.name);
    }
    EXPECT_EQ(static_cast<int>(ReviewErrorCode::NoError), 0);
}

TEST_F(StoreReviewFrames, TheDesktopSaysNotAvailableOnTheNextFrame) {
    DesktopStoreReview review;
    // Empty optionals tell a callback that has not run yet from one that ran with an error.
    std::optional<ReviewErrorCode> requested, launched;
    review.requestReviewFlow([&](ReviewResult result) { requested = result.error; });
    review.launchReviewFlow({}, [&](ReviewErrorCode code) { launched = code; });
    // Still empty here: callers may rely on the callback not running inside the call that
    // registers it.
    EXPECT_FALSE(requested);
    EXPECT_FALSE(launched);
    step();
    EXPECT_EQ(requested, ReviewErrorCode::NotAvailableOnThisPlatform);
    EXPECT_EQ(launched, ReviewErrorCode::NotAvailableOnThisPlatform);
}

TEST_F(StoreReviewFrames, TheFakeFollowsItsScriptAndRecordsTheLaunchRecord) {
    FakeStoreReview review;
    std::optional<ReviewResult> requested;
    std::optional<ReviewErrorCode> launched;
    review.requestReviewFlow([&](ReviewResult result) { requested = result; });
    step();
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->error, ReviewErrorCode::NoError);
    review.setLaunchAnswer(ReviewErrorCode::InternalError);
    // The info from the request is handed on to the launch. The token comparison below shows that
    // the fake recorded that very record.
    review.launchReviewFlow(requested->info, [&](ReviewErrorCode code) { launched = code; });
    step();
    EXPECT_EQ(launched, ReviewErrorCode::InternalError);
    ASSERT_EQ(review.launches.size(), 1u);
    EXPECT_EQ(review.launches[0].token, requested->info.token);

    review.setRequestAnswer(ReviewErrorCode::StoreNotFound);
    // From here the callback runs before requestReviewFlow returns, so no step is needed. The
    // earlier result held NoError, so StoreNotFound can only come from this second request.
    review.setAnswerAtOnce(true);
    review.requestReviewFlow([&](ReviewResult result) { requested = result; });
    EXPECT_EQ(requested->error, ReviewErrorCode::StoreNotFound);
    EXPECT_EQ(review.requestCalls, 2);
}
