/*
 * Compares the fields of the shared PlayerKeys instance with a written-out table of spelling, type
 * and default. The table repeats the literals on purpose: a key edited in the class then disagrees
 * with its row here.
 */
#include "save/PlayerKeys.h"

#include <gtest/gtest.h>

namespace {

// The stored keys are what earlier runs of the game wrote; a changed spelling loses them.
TEST(PlayerKeys, KeysDefaultsAndThresholdAreThoseOfEarlierRuns) {
    const PlayerKeys& k = PlayerKeys::Instance();
    using T = PlayerKey::Type;
    const struct {
        // A reference, so each row reads the live field of the instance and not a copy.
        const PlayerKey& field;
        // Two spellings differ from their field names: VERSION_BUILD is stored as "1_1_1" and
        // IS_REVIEWED as "HAS_REVIEWED".
        const char* key;
        T type;
        // IS_CAN_REVIVE is the one row with 1; the other rows expect 0, the String and Unused ones
        // too.
        int intDefault;
    } table[] = {
        {k.VERSION_BUILD, "1_1_1", T::String, 0},
        {k.BEST_SCORE, "BEST_SCORE", T::Int, 0},
        {k.LAST_SCORE, "LAST_SCORE", T::Int, 0},
        {k.LAUNCH_COUNT, "LAUNCH_COUNT", T::Int, 0},
        {k.IS_SOUND_ENABLED, "IS_SOUND_ENABLED", T::Unused, 0},
        {k.GAME_DATA, "GAME_DATA", T::String, 0},
        {k.LAST_MOVE_DATA, "LAST_MOVE_DATA", T::String, 0},
        {k.IS_REVIEWED, "HAS_REVIEWED", T::Int, 0},
        {k.FB_NAME, "FB_NAME", T::Unused, 0},
        {k.TOTAL_SCORE, "TOTAL_SCORE", T::Int, 0},
        {k.LAST_TIME_RATING, "LAST_TIME_RATING", T::String, 0},
        {k.IS_REG_LOCAL_NOTIFICATION, "IS_REG_LOCAL_NOTIFICATION", T::Int, 0},
        {k.IS_CAN_REVIVE, "IS_CAN_REVIVE", T::Int, 1},
        {k.GAME_TALLY, "GAME_TALLY", T::String, 0},
        {k.LEADERBOARD_IMPORTED, "LEADERBOARD_IMPORTED", T::Int, 0},
        {k.WINDOW_X, "WINDOW_X", T::Int, 0},
        {k.WINDOW_Y, "WINDOW_Y", T::Int, 0},
        {k.WINDOW_WIDTH, "WINDOW_WIDTH", T::Int, 0},
        {k.WINDOW_HEIGHT, "WINDOW_HEIGHT", T::Int, 0},
        {k.WINDOW_MAXIMIZED, "WINDOW_MAXIMIZED", T::Int, 0},
        {k.WINDOW_FULL_SCREEN, "WINDOW_FULL_SCREEN", T::Int, 0},
        {k.FIRST_FRAME_PICTURES, "FIRST_FRAME_PICTURES", T::String, 0},
    };
    // Only fields with a row are checked, so a new key needs a row of its own.
    for (const auto& row : table) {
        EXPECT_EQ(row.field.key, row.key);
        EXPECT_EQ(row.field.type, row.type) << row.key;
        EXPECT_EQ(row.field.intDefault, row.intDefault) << row.key;
        EXPECT_EQ(row.field.stringDefault, "") << row.key;
    }
    EXPECT_EQ(k.TOTAL_SCORE_TO_RATE, 5000);
}

} // namespace
