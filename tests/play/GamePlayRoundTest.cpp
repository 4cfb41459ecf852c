/*
 * Checks how a round ends and what may follow: the search for a piece that still fits, the single
 * revive and the rule for asking for a rating. Decisions are read mostly from the stored
 * preferences, since the code under test leaves its verdict there. The search tests set up a board
 * and tray and call the check directly, while one test reaches it through a real drop. The rating
 * tests add a fixed clock, so ages of stored times come out exact.
 */
#include "platform/core/DateTime.h"
#include "platform/store/Prefs.h"
#include "play/PlaySceneFixture.h"

#include <optional>

using namespace platform;

namespace {

class RoundEnd : public testsupport::PlaySceneFixture {
protected:
    // Game over writes this key, so its mere presence marks the decision. It holds only while the
    // test itself has not set the key.
    bool gameOverDecided() { return Prefs::hasKey("IS_CAN_REVIVE"); }
    // A board with no horizontal run of five empty cells and no full line: two filled
    // cells per row, staggered so that no column fills up.
    void blockFiveInARow() {
        // Even rows fill columns 2 and 7, leaving runs of 2, 4 and 2; odd rows fill 3 and 6,
        // leaving 3, 2 and 3. A bar of five fits nowhere, a bar of two does, and no column gets
        // more than five filled cells.
        for (int r = 0; r < 10; ++r) {
            fillCell(r, r % 2 ? 3 : 2);
            fillCell(r, r % 2 ? 6 : 7);
        }
    }
    std::vector<Offset> bar(int cells) {
        std::vector<Offset> out;
        for (int c = 0; c < cells; ++c) out.push_back({0, c});
        return out;
    }
};

TEST_F(RoundEnd, TheSearchTriesThePiecesInSlotOrderAndStopsAtTheFirstFit) {
    blockFiveInARow();
    addPiece(0, bar(5));
    SceneObject& fits = addPiece(1, bar(2));
    SceneObject& third = addPiece(2, bar(5));
    step();
    // The search uses SelectedObject as its cursor, so the piece it stopped at can be read there
    // afterwards.
    play().checkForRestObjectPlacing();
    EXPECT_EQ(play().SelectedObject.get(), &fits);
    EXPECT_FALSE(gameOverDecided());
    EXPECT_FALSE(play().IsBlockSelected) << "left alone by the search";

    destroy(fits);
    step();
    play().checkForRestObjectPlacing();
    EXPECT_EQ(play().SelectedObject.get(), &third) << "left on the last piece tested";
    EXPECT_TRUE(gameOverDecided());
    // The default of 1 means that only a stored 0 passes.
    EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0) << "the one revive offer of the game is used";
}

TEST_F(RoundEnd, AnEmptyTrayGivesNoDecision) {
    // On a full board any piece would end the game, so the missing decision can only come from the
    // empty tray.
    for (int r = 0; r < 10; ++r) fillRow(r);
    play().checkForRestObjectPlacing();
    EXPECT_FALSE(play().SelectedObject);
    EXPECT_FALSE(gameOverDecided());
}

TEST_F(RoundEnd, AFullBoardLeavesNoFit) {
    for (int r = 0; r < 10; ++r) fillRow(r);
    // Slots 0 and 1 stay empty, so the search has to pass over them to find this piece.
    addPiece(2, {{0, 0}});
    step();
    play().checkForRestObjectPlacing();
    EXPECT_TRUE(gameOverDecided());
}

TEST_F(RoundEnd, APlacementThatLeavesNoRoomEndsTheGameOneFrameLater) {
    blockFiveInARow();
    addPiece(0, {{0, 0}});
    addPiece(1, bar(5));
    step();
    // Row 9 has columns 3 and 6 filled, so this cell is free and completes no line. The bar of
    // five is then the only piece left.
    dropOn(0, 9, 9);
    EXPECT_FALSE(gameOverDecided()) << "the end check waits for the line check's frame";
    step();
    EXPECT_TRUE(gameOverDecided());
}

TEST_F(RoundEnd, ReviveIsOfferedOncePerGame) {
    EXPECT_TRUE(play().isCanRevive()) << "absent key: the offer is available";
    play().loadGameOver();
    EXPECT_EQ(Prefs::getInt("IS_CAN_REVIVE", 1), 0);
    EXPECT_FALSE(play().isCanRevive());
    Prefs::deleteKey("IS_CAN_REVIVE");
    EXPECT_TRUE(play().isCanRevive()) << "a new game deletes the key";
}

TEST_F(RoundEnd, ReviveClearsRowsZeroToFourCompletelyAndPlaysOneClipAFrameLater) {
    // Three cells lie inside the cleared rows; (5, 0) sits just below them and shows where the
    // clearing stops.
    fill({{0, 0}, {2, 5}, {4, 9}, {5, 0}, {9, 9}});
    scores().SetScore(321);
    play().onRevive();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c) {
            EXPECT_FALSE(record(r, c)->isFilled);
            auto saved = data().GameDoc.readBlock(r, c);
            ASSERT_TRUE(saved);
            EXPECT_FALSE(saved->isFill);
            EXPECT_EQ(saved->color, kEmpty);
        }
    EXPECT_TRUE(record(5, 0)->isFilled);
    EXPECT_TRUE(record(9, 9)->isFilled);
    // No frame has passed yet: the first cell of each row bursts within the call itself.
    EXPECT_EQ(bursts().size(), 5u) << "the five rows burst side by side";
    step();
    EXPECT_TRUE(sounds().empty());
    step();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"multi"})) << "asked for one frame later; the sound component adds its own";
    step(10);
    EXPECT_EQ(bursts().size(), 50u) << "empty cells burst as well";
    for (int c = 0; c < 10; ++c) EXPECT_EQ(record(0, c)->block->color(), kEmpty);
    EXPECT_EQ(scores().Score(), 321);
    EXPECT_FALSE(play().isInvoking("SaveBoardData"));
    // Still one after all the bursts, so the five rows share a single clip.
    EXPECT_EQ(sounds().size(), 1u);
}

class RatingRule : public RoundEnd {
protected:
    void SetUp() override {
        RoundEnd::SetUp();
        // The clock is frozen at now, and the lambda captures this. TearDown has to remove it, or
        // a later test would call into a destroyed fixture.
        DateTime::setClockForTests([this] { return now; });
    }
    void TearDown() override {
        DateTime::setClockForTests({});
        RoundEnd::TearDown();
    }
    DateTime now{2026, 3, 14, 12, 0, 0};
};

TEST_F(RatingRule, AsksOnlyForAGoodScoreAfterEnoughLaunchesAndPoints) {
    struct Case {
        const char* name;
        int score;
        int launches;
        int previousTotal;
        // Without a value the key is absent, as before the first request.
        std::optional<std::string> lastTime;
        bool answer;
        // A readable past time is left as it was even when the answer is yes; a missing,
        // unreadable or far future one is replaced by the current time.
        std::string storedTime;
    };
    // From 13:00 on the 12th to noon on the 14th is 47 hours, and from 11:00 it is 49, one hour
    // either side of the 48-hour limit.
    const std::string earlier47 = DateTime{2026, 3, 12, 13, 0, 0}.toText();
    const std::string earlier49 = DateTime{2026, 3, 12, 11, 0, 0}.toText();
    const std::string nowText = now.toText();
    // The cases sit on the limits: a score of 1500 and five launches are enough, but the total
    // must exceed 5000, so 3500 + 1500 fails and 3501 + 1500 passes. A stored time up to a full
    // day ahead counts as just asked; one second more makes it unusable.
    const std::vector<Case> cases = {
        {"score 1499", 1499, 9, 10000, std::nullopt, false, ""},
        {"four launches", 3000, 4, 10000, std::nullopt, false, ""},
        {"total exactly 5000", 1500, 5, 3500, std::nullopt, false, ""},
        {"total 5001, no time yet", 1500, 5, 3501, std::nullopt, true, nowText},
        {"asked 47 hours ago", 2000, 5, 9000, earlier47, false, earlier47},
        {"asked 49 hours ago", 2000, 5, 9000, earlier49, true, earlier49},
        {"unreadable time", 2000, 5, 9000, std::string("3/12/2026 11:00:00 AM"), true, nowText},
        {"time from a clock once set to 2099", 2000, 5, 9000, DateTime{2099, 1, 1, 0, 0, 0}.toText(), true, nowText},
        // A clock set back (daylight saving, a correction): the request was just shown.
        {"time a minute ahead", 2000, 5, 9000, DateTime{2026, 3, 14, 12, 1, 0}.toText(), false,
         DateTime{2026, 3, 14, 12, 1, 0}.toText()},
        {"time an hour ahead", 2000, 5, 9000, DateTime{2026, 3, 14, 13, 0, 0}.toText(), false,
         DateTime{2026, 3, 14, 13, 0, 0}.toText()},
        {"time exactly a day ahead", 2000, 5, 9000, DateTime{2026, 3, 15, 12, 0, 0}.toText(), false,
         DateTime{2026, 3, 15, 12, 0, 0}.toText()},
        {"time a day and a second ahead", 2000, 5, 9000, DateTime{2026, 3, 15, 12, 0, 1}.toText(), true, nowText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is not rebuilt between cases, so the time left by the previous one must go.
        Prefs::deleteKey("LAST_TIME_RATING");
        if (c.lastTime) Prefs::setString("LAST_TIME_RATING", *c.lastTime);
        Prefs::setInt("LAUNCH_COUNT", c.launches);
        Prefs::setInt("TOTAL_SCORE", c.previousTotal);
        scores().SetScore(c.score);
        // Called once per case, because the call itself adds the score to the total.
        EXPECT_EQ(play().isShowRating(), c.answer);
        EXPECT_EQ(memoryStore->getInt("TOTAL_SCORE"), c.previousTotal + c.score) << "grows also when the answer is no";
        // Looks at the saved values rather than the live ones, so a total that was set but not
        // saved fails.
        EXPECT_EQ(intOr(memoryStore->savedValues(), "TOTAL_SCORE", -1), c.previousTotal + c.score) << "and is saved";
        EXPECT_EQ(Prefs::getString("LAST_TIME_RATING"), c.storedTime);
    }
}

TEST_F(RatingRule, NeverAsksAgainOnceReviewedAndStopsCounting) {
    Prefs::setInt("HAS_REVIEWED", 1);
    // Launches, score and total are all far above their limits, so only the review flag can cause
    // the refusal. The unchanged total shows that it is tested before the score is added.
    Prefs::setInt("LAUNCH_COUNT", 50);
    Prefs::setInt("TOTAL_SCORE", 100000);
    scores().SetScore(9000);
    EXPECT_FALSE(play().isShowRating());
    EXPECT_EQ(Prefs::getInt("TOTAL_SCORE"), 100000);
    EXPECT_FALSE(Prefs::hasKey("LAST_TIME_RATING"));
}

} // namespace
