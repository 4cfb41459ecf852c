#pragma once
// PlayerKeys: the table of every key the game keeps in the preference store, so that each
// key is spelled in one place. One shared table, made on first use and kept until the
// program ends; its fields never change. Any thread may read it.
#include "save/PlayerKey.h"

class PlayerKeys {
public:
    static const PlayerKeys& Instance();

    using T = PlayerKey::Type;
    // The build's version marker: used as the key and as the value stored under it.
    const PlayerKey VERSION_BUILD{"1_1_1", T::String, 0, ""};
    const PlayerKey BEST_SCORE{"BEST_SCORE", T::Int, 0};
    const PlayerKey LAST_SCORE{"LAST_SCORE", T::Int, 0};
    const PlayerKey LAUNCH_COUNT{"LAUNCH_COUNT", T::Int, 0};
    const PlayerKey IS_SOUND_ENABLED{"IS_SOUND_ENABLED", T::Unused};
    const PlayerKey GAME_DATA{"GAME_DATA", T::String, 0, ""};
    const PlayerKey LAST_MOVE_DATA{"LAST_MOVE_DATA", T::String, 0, ""};
    const PlayerKey IS_REVIEWED{"HAS_REVIEWED", T::Int, 0};
    const PlayerKey FB_NAME{"FB_NAME", T::Unused};
    const PlayerKey TOTAL_SCORE{"TOTAL_SCORE", T::Int, 0};
    // Date and time of the last rating request, as text.
    const PlayerKey LAST_TIME_RATING{"LAST_TIME_RATING", T::String, 0, ""};
    // Not a key: the total score a player must pass before being asked for a rating.
    const int TOTAL_SCORE_TO_RATE = 5000;
    const PlayerKey IS_REG_LOCAL_NOTIFICATION{"IS_REG_LOCAL_NOTIFICATION", T::Int, 0};
    const PlayerKey IS_CAN_REVIVE{"IS_CAN_REVIVE", T::Int, 1};
    // What the history of finished games counts of the game in progress (GameTally's text),
    // stored and deleted with GAME_DATA.
    const PlayerKey GAME_TALLY{"GAME_TALLY", T::String, 0, ""};
    // 1 once the scores of the local leaderboard have been brought into the history.
    const PlayerKey LEADERBOARD_IMPORTED{"LEADERBOARD_IMPORTED", T::Int, 0};
    // The desktop window as it was left: its normal rect in desktop points (a width of 0:
    // never stored) and whether it was maximised or full screen (0 or 1).
    const PlayerKey WINDOW_X{"WINDOW_X", T::Int, 0};
    const PlayerKey WINDOW_Y{"WINDOW_Y", T::Int, 0};
    const PlayerKey WINDOW_WIDTH{"WINDOW_WIDTH", T::Int, 0};
    const PlayerKey WINDOW_HEIGHT{"WINDOW_HEIGHT", T::Int, 0};
    const PlayerKey WINDOW_MAXIMIZED{"WINDOW_MAXIMIZED", T::Int, 0};
    const PlayerKey WINDOW_FULL_SCREEN{"WINDOW_FULL_SCREEN", T::Int, 0};
    // The pictures the last start's first frame drew and its window's size (FirstFramePictures).
    const PlayerKey FIRST_FRAME_PICTURES{"FIRST_FRAME_PICTURES", T::String, 0, ""};

    PlayerKeys(const PlayerKeys&) = delete;
    PlayerKeys& operator=(const PlayerKeys&) = delete;

private:
    PlayerKeys() = default;
};
