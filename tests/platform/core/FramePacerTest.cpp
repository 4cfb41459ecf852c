/*
 * Checks how the pacer picks the time at which the next frame starts. startFrame() tells it the
 * slot a frame began at, and slotAfter() gives the next one from that slot, the current time and
 * the period. Times are plain numbers in seconds, so no real clock is involved.
 */
#include "platform/core/FramePacer.h"

#include <gtest/gtest.h>

using platform::FramePacer;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, TheNextSlotIsOnePeriodOnButNeverBehindNowNorMoreThanAPeriodAhead) {
    struct Case {
        const char* what;
        double lastSlot, now, expected;
    };
    // The late frame's next slot would be about 1.017, already past at 1.2, so it becomes 1.2.
    // From 5.0 it would be 5.017, far beyond the limit of now plus one period.
    const Case cases[] = {
        {"a frame that ended early waits for its slot", 1.0, 1.005, 1.0 + kPeriod},
        {"a frame that ended on time starts the next at once", 1.0, 1.0 + kPeriod, 1.0 + kPeriod},
        {"a late frame starts the next at once, missed slots are not caught up", 1.0, 1.2, 1.2},
        {"a slot that ran ahead of the clock comes back to one period", 5.0, 1.0, 1.0 + kPeriod},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.startFrame(c.lastSlot);
        EXPECT_DOUBLE_EQ(pacer.slotAfter(c.now, kPeriod), c.expected) << c.what;
    }
}

TEST(FramePacer, FramesWokenByInputAtTwiceTheRateStillKeepThePeriod) {
    // Each frame starts at the slot it was given, however often something wakes the loop.
    FramePacer pacer;
    pacer.startFrame(0);
    double slot = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        // Something wakes the loop halfway through each period, yet the slot must not move forward
        // to that moment.
        const double inputAt = slot + kPeriod / 2;
        const double next = pacer.slotAfter(inputAt, kPeriod);
        EXPECT_NEAR(next - slot, kPeriod, 1e-9) << "frame " << frame;
        EXPECT_LE(next - inputAt, kPeriod);
        pacer.startFrame(next);
        slot = next;
    }
    // 120 periods of a sixtieth of a second make two seconds, so no drift has built up.
    EXPECT_NEAR(slot, 2.0, 1e-9);
}

} // namespace
