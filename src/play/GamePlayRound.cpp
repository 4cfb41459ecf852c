// GamePlay: the first run of the play screen, the end-of-game check, the revive offer and
// the revive itself, the rating rule, the pause button and the back key.
#include "play/GamePlay.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "gameservices/AdController.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "play/PlaySounds.h"
#include "save/GameController.h"
#include "save/GameDataManager.h"
#include "save/PlayerKeys.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"

#include <string>
#include <string_view>

using platform::Prefs;

namespace {

constexpr double kVideoRequestDelay = 5;
constexpr int kRatingMinimumScore = 1500;
constexpr int kRatingMinimumLaunches = 5;
constexpr std::int64_t kRatingInterval = 48 * 60 * 60;
// How far ahead of now a stored rating time may lie and still be taken for a clock set back.
constexpr std::int64_t kRatingClockSlack = 24 * 60 * 60;

// A part missing from the scene is a scene fault; callLive says so once, not every frame.
std::string missingLine(std::string_view what) { return "GamePlay: no " + std::string(what) + " in this scene"; }

int currentScore() {
    const GameController* scores = GameController::Instance.get();
    return scores ? scores->Score() : 0;
}

} // namespace

platform::Routine GamePlay::firstRun() {
    platform::Application::setTargetFrameRate(60);
    const platform::Canvas* canvas = nullptr;
    if (const platform::Text* label = txtBestScore.get())
        canvas = label->sceneObject().getComponentInParent<platform::Canvas>();
    ScaleFactor = canvas ? canvas->getScaleFactor() : platform::Canvas::scaleFactor();
    SetScore();
    co_await platform::wait::seconds(kVideoRequestDelay);
    platform::callLive(AdController::Instance, missingLine("advert front"), &AdController::LoadVideoReward);
}

platform::Routine GamePlay::checkTheBoardItOpensOn() {
    // A game left with no room (the window closed during the revive offer, or before the
    // check of the last drop ran) comes back as it was left; the tray's pieces are in their
    // slots once every component of the scene has started, and the game is decided then
    // rather than at the first failed drop. A new game's empty board passes the check.
    co_await platform::wait::nextFrame();
    const bool holding = IsBlockSelected && SelectedObject;
    checkForRestObjectPlacing();
    // Nothing was dropped: the search's last choice is no piece of the player's.
    if (!holding) SelectedObject = nullptr;
}

void GamePlay::countPlayTime() {
    // Game time, which stands still in the background; rests while the player thinks count.
    const double now = platform::Time::time();
    const double step = now - _playClock;
    _playClock = now;
    GameDataManager* data = GameDataManager::Instance.get();
    if (!data || !data->Tally.counts() || step <= 0) return;
    const GameOver* over = _gameOverController.get();
    const GameSetting* pause = _gameSettingController.get();
    if ((over && over->IsOpen) || (pause && pause->IsOpen)) return;
    data->Tally.playSeconds += step;
}

void GamePlay::checkForRestObjectPlacing() {
    if (isTrayStuck()) loadGameOver();
}

bool GamePlay::isTrayStuck() {
    // A press can come in the frame between a drop and this check: the piece the player has
    // just picked up stays the selected one, whichever piece the search stopped at.
    const platform::Ref<platform::SceneObject> held = SelectedObject;
    const bool holding = IsBlockSelected && held;
    const bool stuck = noTrayPieceFits();
    if (holding) SelectedObject = held;
    return stuck;
}

bool GamePlay::noTrayPieceFits() {
    platform::SceneObject* tray = nextBlocks.get();
    if (!tray) return false;
    std::vector<platform::Ref<platform::SceneObject>> pieces;
    for (std::size_t i = 0; i < tray->childCount(); ++i)
        if (platform::SceneObject& slot = tray->child(i); slot.childCount() > 0) pieces.emplace_back(slot.child(0));
    // An empty tray is about to be refilled: nothing to decide yet.
    if (pieces.empty()) return false;
    const BlockManager* board = BlockManager::Instance.get();
    for (const auto& piece : pieces) {
        SelectedObject = piece;
        const Block* block = piece ? piece->getComponent<Block>() : nullptr;
        if (board && block && board->pieceFitsAnywhere(block->ObjectDetails)) return false;
    }
    return true;
}

void GamePlay::loadGameOver() {
    if (isCanRevive()) showReviveDialog();
    else showGameOver();
}

void GamePlay::showGameOver() {
    platform::callLive(_gameOverController, missingLine("game-over panel"),
                       [&](GameOver& panel) { panel.Show(currentScore(), isShowRating()); });
}

bool GamePlay::isCanRevive() { return PlayerKeys::Instance().IS_CAN_REVIVE.readInt() > 0; }

void GamePlay::showReviveDialog() {
    Prefs::setInt(PlayerKeys::Instance().IS_CAN_REVIVE, 0);
    if (GameDataManager* data = GameDataManager::Instance.get()) data->Tally.reviveOffered = true;
    platform::callLive(_gameReviveController, missingLine("revive dialog"), [&](GameReviveController& dialog) {
        dialog.sceneObject().setActive(true);
        const platform::Ref<GamePlay> self(this);
        dialog.Show(
            [self] {
                if (GamePlay* play = self.get()) play->onRevive();
            },
            [self] {
                if (GamePlay* play = self.get()) play->showGameOver();
            });
    });
}

void GamePlay::onApplicationQuit() {
    if (!platform::isInstance(Instance, *this)) return;
    const GameReviveController* dialog = _gameReviveController.get();
    if (!dialog || !dialog->IsOfferOpen()) return;
    Prefs::deleteKey(PlayerKeys::Instance().IS_CAN_REVIVE);
    // A window closed while it has no focus brings no focus loss, whose save would carry this.
    Prefs::save();
}

void GamePlay::onRevive() {
    if (GameDataManager* data = GameDataManager::Instance.get()) data->Tally.reviveTaken = true;
    std::vector<Line> rows;
    if (const BlockManager* board = BlockManager::Instance.get())
        for (int r = 0; r < board->TotalRows; ++r)
            if (Line row = board->rowCells(r); !row.empty()) rows.push_back(std::move(row));
    startRoutine(playSfx());
    // The half of the board nearest row 0: rows 0 to 4 on the 10-row board.
    if (rows.size() >= 2)
        for (std::size_t i = 0; i < rows.size() / 2; ++i) startRoutine(clearListBlock(std::move(rows[i])));
}

bool GamePlay::isShowRating() {
    const PlayerKeys& keys = PlayerKeys::Instance();
    if (keys.IS_REVIEWED.readInt() > 0) return false;
    const int launches = keys.LAUNCH_COUNT.readInt();
    const int score = currentScore();
    const int total = platform::addSaturated(keys.TOTAL_SCORE.readInt(), score);
    Prefs::setInt(keys.TOTAL_SCORE, total);
    Prefs::save();
    if (score < kRatingMinimumScore || launches < kRatingMinimumLaunches || total <= keys.TOTAL_SCORE_TO_RATE)
        return false;
    const platform::DateTime now = platform::DateTime::now();
    // A stored time that cannot be read (damaged, or from another format) counts as none. One
    // a little ahead of now was written just before the clock went back (daylight saving, a
    // correction) and counts as now, so the request does not come back at once; one further
    // ahead was left by a clock once set wrong and counts as none, which would otherwise
    // silence the request for good.
    std::optional<platform::DateTime> last = platform::DateTime::parse(keys.LAST_TIME_RATING.readString());
    if (last && *last > now) {
        if (platform::DateTime::secondsBetween(now, *last) > kRatingClockSlack) last.reset();
        else last = now;
    }
    if (!last) {
        Prefs::setString(keys.LAST_TIME_RATING, now.toText());
        Prefs::save();
        return true;
    }
    return platform::DateTime::secondsBetween(*last, now) > kRatingInterval;
}

void GamePlay::OnPauseBtnClick() {
    playsounds::btnClick();
    platform::callLive(_gameSettingController, missingLine("pause panel"), &GameSetting::showAnimation);
}

void GamePlay::OnKeyBack() {
    if (GameOver* over = _gameOverController.get(); over && over->IsOpen) {
        over->OnHomeBtnClick();
        return;
    }
    if (GameSetting* pause = _gameSettingController.get(); pause && pause->IsOpen) {
        pause->OnContinueBtnClick();
        return;
    }
    OnPauseBtnClick();
}

void GamePlay::OnKeyPause() {
    // A gamepad's Start opens the pause panel and closes it again; the game-over panel
    // has its own buttons for leaving.
    if (GameOver* over = _gameOverController.get(); over && over->IsOpen) return;
    if (GameSetting* pause = _gameSettingController.get(); pause && pause->IsOpen) {
        pause->OnContinueBtnClick();
        return;
    }
    OnPauseBtnClick();
}
