/*
 * Plays games by sending pointer, key and focus events to a SoakApp, and mirrors each step in its
 * own board model, so that any difference shows up as a reported violation. Each turn reads the
 * state of the screen and picks one action: answer an open panel, disturb the app, or drag a
 * piece. The game acts first, then the model is updated, then the two are compared; after a
 * mismatch the model usually takes over the game's board so play can go on. Restarts carry the
 * model across engines, so pointers into a scene must not be kept over them.
 */
#include "soak/SoakBot.h"

#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/BlockTrayManager.h"
#include "platform/core/Random.h"
#include "play/GamePlay.h"
#include "save/GameDataManager.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/RatingPopup.h"
#include "support/fakes/FakeRewardedVideoSdk.h"

#include <pugixml.hpp>

#include <algorithm>

namespace soak {
namespace {

using platform::PointerPhase;
using platform::Vec2;

// A burst empties one cell per frame at most, and a line has ten.
constexpr std::uint64_t kBurstFrames = 12;
// Counts turns since the last newGame, including pauses and restarts; a resumed game keeps its
// count.
constexpr int kMaxTurnsPerGame = 4000;
// Coarser than SoakApp::kFrame, so waiting for panels is cheaper: 0.5 s takes 5 frames instead of
// 15.
constexpr double kPanelStep = 0.1;

const char* kGameData = "GAME_DATA";
const char* kCanRevive = "IS_CAN_REVIVE";

// A missing owner gives null just like a missing child, so callers test only the result.
platform::SceneObject* within(const platform::Component* owner, std::string_view name) {
    return owner ? SoakApp::findIn(owner->sceneObject(), name) : nullptr;
}

// Decides what a restart must bring back: the text has to parse, have a score above 0 and hold at
// least one block. Empty or malformed text, or a score of 0, means a fresh game is expected.
bool resumable(const std::string& storedText) {
    pugi::xml_document doc;
    if (storedText.empty() || !doc.load_string(storedText.c_str())) return false;
    const pugi::xml_node root = doc.child("resources");
    return root.child("currentScore").attribute("score").as_int() > 0 && root.child("block");
}

} // namespace

SoakBot::SoakBot(SoakApp& app, SoakReport& report, std::uint32_t seed)
    : _app(app), _report(report), _check(report), _random(seed) {}

platform::RuntimePlatform SoakBot::anyRuntime() {
    return chance(0.5) ? platform::RuntimePlatform::Android : platform::RuntimePlatform::Headless;
}

void SoakBot::run(int games) {
    launch({});
    newGame();
    while (_report.counts.games < games) {
        // Only finishGame raises the games count, so a game that never ended would keep this loop
        // running. Past the limit it is reported and replaced by a game from an empty store.
        if (++_turnsThisGame > kMaxTurnsPerGame) {
            _check.expect(false, "the game does not end");
            restartFrom({});
            newGame();
        }
        turn();
    }
    _app.stop();
}

void SoakBot::launch(const platform::PreferenceMap& stored) {
    // The runtime is drawn anew on each launch, so a game saved under one runtime may be resumed
    // under the other.
    _app.start(stored, anyRuntime());
    platform::Random::seed(static_cast<std::uint32_t>(_random()));
    _offerSeen = false;
    enterGame();
}

void SoakBot::enterGame() {
    // Does nothing if the game scene is already up. Otherwise each attempt waits 8 frames, taps
    // for 2 and waits up to 120 more, so four attempts give up after at most 520 frames.
    for (int attempt = 0; attempt < 4 && !GameProbe::inGame(); ++attempt) {
        _app.step(8);
        if (platform::SceneObject* play = _app.find("PlayButton")) _app.tap(*play);
        for (int i = 0; i < 120 && !GameProbe::inGame(); ++i) _app.step();
    }
    _app.step(2);
    _check.expect(GameProbe::inGame(), "Play did not open the game");
}

void SoakBot::newGame() {
    _model.newGame(GameProbe::emptyColor());
    _turnsThisGame = 0;
    _offerSeen = false;
}

// Strictly more than the limit: after a clear at frame 100 the board counts as settled from frame
// 113.
bool SoakBot::settled() const { return _app.frames() - _lastClearFrame > kBurstFrames; }

void SoakBot::turn() {
    if (!GameProbe::inGame()) {
        enterGame();
        return;
    }
    // Open end panels are dealt with before any random action is drawn, so the branches below
    // start with neither the game-over panel nor the revive offer showing.
    if (GameProbe::gameOverOpen()) return finishGame();
    if (GameProbe::reviveOffered()) return answerRevive();
    if (chance(0.01)) return focusBlip();
    if (chance(0.012)) return restart();
    if (chance(0.01)) return pauseAction();
    makeMove();
    // Varies the gap before the next move: 0 to 3 frames lets it land in a running burst, while
    // 0.6 s is 18 frames, longer than kBurstFrames.
    if (chance(0.3)) _app.step(pick(4));
    else if (chance(0.05)) _app.stepSeconds(0.6);
}

// Tries each piece at each cell and sorts the results into fits and misses, scoring fits on a copy
// so the real model stays untouched. The list of pieces must not be empty, since the off-board
// case picks from it.
SoakBot::Move SoakBot::chooseMove(const std::vector<TrayPiece>& pieces) {
    std::vector<Move> fits, misses;
    int best = -1;
    for (const TrayPiece& piece : pieces) {
        for (int r = 0; r < BoardModel::kSize; ++r) {
            for (int c = 0; c < BoardModel::kSize; ++c) {
                Move move{piece.slot, piece.name, piece.shape, piece.color, r, c, _model.fits(piece.shape, r, c)};
                if (!move.fits) {
                    misses.push_back(move);
                    continue;
                }
                BoardModel trial = _model;
                const int points = trial.place(piece.shape, r, c, piece.color);
                if (points > best) best = points;
                fits.push_back(move);
            }
        }
    }
    // When something fits, nine moves in ten use a fitting place, half of them greedy and half at
    // random. The tenth is a deliberate misdrop, and so is each move when nothing fits.
    if (!fits.empty() && !chance(0.1)) {
        if (chance(0.5)) {
            // The greedy player: the most points now, which clears more lines together.
            std::vector<Move> top;
            // best is the maximum over these same placements, so at least one move matches and the
            // pick below has something to choose from.
            for (const Move& m : fits) {
                BoardModel trial = _model;
                if (trial.place(m.shape, m.row, m.column, m.color) == best) top.push_back(m);
            }
            return top[static_cast<std::size_t>(pick(static_cast<int>(top.size())))];
        }
        return fits[static_cast<std::size_t>(pick(static_cast<int>(fits.size())))];
    }
    // Row and column -1 stand for a drop off the board. With misses available this happens for one
    // misdrop in five, about 2% of moves while something fits.
    if (misses.empty() || chance(0.2)) {
        const TrayPiece& piece = pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
        return Move{piece.slot, piece.name, piece.shape, piece.color, -1, -1, false};
    }
    return misses[static_cast<std::size_t>(pick(static_cast<int>(misses.size())))];
}

void SoakBot::makeMove() {
    const std::vector<TrayPiece> pieces = GameProbe::tray();
    if (pieces.empty()) {
        // A new game refills its tray half a second after it starts.
        _app.step();
        // The count runs across calls and is cleared once a piece shows. The 60th empty call
        // reports, by which time at least 2 s of game time have passed, and counting then starts
        // again.
        _check.expect(++_idleFrames < 60, "the tray stays empty");
        if (_idleFrames >= 60) _idleFrames = 0;
        return;
    }
    _idleFrames = 0;
    const Move move = chooseMove(pieces);
    _report.trace("slot " + std::to_string(move.slot) + " " + move.name + " to " +
                  GameProbe::cellText(move.row, move.column) + (move.fits ? " (fits)" : " (does not fit)"));
    const BlockTrayManager* tray = BlockTrayManager::Instance.get();
    // Taken before the drag, because checkMove needs this very object: after a fitting drop the
    // reference must be empty, after a misdrop the same piece must be back in its slot.
    const platform::Ref<platform::SceneObject> piece(tray ? tray->pieceIn(move.slot) : nullptr);
    // drag has already reported the failure. The move is not played on the model, which takes the
    // game's board instead.
    if (!drag(move)) return resync();
    const bool lostFocus = chance(0.02);
    // Focus lost in the frame right after the release, before the tray has been refilled.
    if (lostFocus) _app.backend().focus(false);
    _app.step();
    if (move.fits) {
        const int before = _model.score();
        _model.place(move.shape, move.row, move.column, move.color);
        // Points beyond the number of cells placed mean that a line was cleared: for a four-cell
        // piece a gain of 4 is a plain placement, anything above it a clear. The frame noted here
        // starts the wait in settled.
        if (_model.score() - before > static_cast<int>(move.shape.size())) {
            _lastClearFrame = _app.frames();
            ++_report.counts.lineClears;
        }
        ++_report.counts.moves;
    } else {
        ++_report.counts.failedDrops;
    }
    // Runs even while focus is lost, so the move is checked before a restart replaces the game.
    checkMove(move, piece);
    if (!lostFocus) return;
    ++_report.counts.focusLosses;
    // Half the time the app dies while still unfocused, so the next start sees only what had been
    // saved by then. Otherwise focus returns and play goes on.
    if (chance(0.5)) return restartFrom(_app.store().savedValues());
    _app.backend().focus(true);
    _app.step();
}

// Performs the whole gesture and steps the frames it needs. A false result means a violation was
// reported and no drop was aimed at the board.
bool SoakBot::drag(const Move& move) {
    const BlockTrayManager* tray = BlockTrayManager::Instance.get();
    const platform::SceneObject* slot = tray ? tray->slot(move.slot) : nullptr;
    const platform::SceneObject* piece = tray ? tray->pieceIn(move.slot) : nullptr;
    if (!slot || !piece) return _check.expect(false, "the tray lost the piece it showed");
    const Vec2 start = SoakApp::screenOf(*slot);
    const Vec2 lifted = start + Vec2{0, 30};
    // Mostly a quick flick, whose events share frames; sometimes one event per frame.
    const bool quick = chance(0.7);
    _app.backend().pointer(PointerPhase::Down, start);
    if (!quick) _app.step();
    // The piece is lifted a little first, since its position relative to the finger can be
    // measured only once it is held.
    _app.backend().pointer(PointerPhase::Move, lifted);
    _app.step();
    const GamePlay* play = GamePlay::Instance.get();
    const platform::SceneObject* held = play ? play->SelectedObject.get() : nullptr;
    const Block* block = held ? held->getComponent<Block>() : nullptr;
    const platform::SceneObject* reference = block ? block->ObjectDetails.ColliderObject.get() : nullptr;
    // The pointer is released before failing; otherwise the next turn would press while this press
    // was still down.
    if (held != piece || !reference) {
        _app.backend().pointer(PointerPhase::Up, lifted);
        _app.step(2);
        return _check.expect(false, "pressing slot " + std::to_string(move.slot) + " did not pick up its piece");
    }
    const platform::SceneObject* cell =
        move.row < 0 ? nullptr : BlockManager::Instance->sceneObject().findChild(BlockManager::cellName(move.row, move.column));
    // Without a cell the aim is the tray slot itself, which is how an off-board drop is made.
    const Vec2 target = cell ? SoakApp::screenOf(*cell) : start;
    // Moves the finger by the distance the reference block still has to go. With the finger at
    // (110, 150), the block at (100, 200) and the cell at (300, 400), the shift is (200, 200) and
    // the finger ends at (310, 350).
    const Vec2 finger = lifted + (target - SoakApp::screenOf(*reference));
    _app.backend().pointer(PointerPhase::Move, finger);
    // A quick drag takes 2 frames in all, with press and lift in one and aim and release in the
    // other; a slow one takes 4.
    if (!quick) _app.step();
    _app.backend().pointer(PointerPhase::Up, finger);
    _app.step();
    return true;
}

void SoakBot::checkMove(const Move& move, const platform::Ref<platform::SceneObject>& piece) {
    bool ok = true;
    if (move.fits) {
        ok = _check.expect(!piece, "a piece placed at " + GameProbe::cellText(move.row, move.column) + " stayed in the tray");
    } else {
        const BlockTrayManager* tray = BlockTrayManager::Instance.get();
        ok = _check.expect(piece && tray && tray->pieceIn(move.slot) == piece.get(),
                           "a piece dropped where it does not fit did not go back to slot " + std::to_string(move.slot));
    }
    // afterMove stands on the left of the && so that it runs even when the piece check has failed.
    ok = _check.afterMove(_model, settled()) && ok;
    checkEnding();
    if (!ok) resync();
}

void SoakBot::checkEnding() {
    bool anyFit = false;
    // The model, not the game, decides whether play can go on. A tray that reads as empty counts
    // as nothing fitting, so this belongs after the frame that refills it.
    for (const TrayPiece& piece : GameProbe::tray()) anyFit = anyFit || _model.fitsAnywhere(piece.shape);
    const bool offered = GameProbe::reviveOffered();
    const bool over = GameProbe::gameOverOpen();
    if (anyFit) {
        _check.expect(!offered && !over, "the game ended while a piece still fits");
        return;
    }
    if (_model.reviveUsed()) _check.expect(over && !offered, "no piece fits and the revive was used, but no game-over panel");
    else _check.expect(offered && !over, "no piece fits, but no revive offer");
}

void SoakBot::resync() {
    Problems ignored;
    // Adopting the game's board keeps one difference from being reported again on each later move.
    // Read problems are dropped here, and an unreadable board leaves the model as it was.
    if (const std::optional<Cells> board = GameProbe::board(ignored)) _model.adopt(*board, GameProbe::score());
}

void SoakBot::noticeOffer() {
    // One offer can span several turns, as when the bot only pauses over it, so it is noted once.
    // The revive counts as used from the moment it is offered, whether or not it is then taken.
    if (_offerSeen) return;
    _offerSeen = true;
    _check.expect(!_model.reviveUsed(), "a second revive offer in one game");
    _model.setReviveUsed(true);
}

void SoakBot::answerRevive() {
    _report.trace("answerRevive");
    noticeOffer();
    _app.stepSeconds(0.3);
    const GameReviveController* dialog = GamePlay::Instance->_gameReviveController.get();
    const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
    // A single roll splits the answers: 50% watch the video, 25% close the dialog, 18% let it run
    // out, 4% pause over it and 3% restart.
    if (roll < 0.5) return watchVideo();
    if (roll < 0.93) {
        if (roll < 0.75) {
            if (platform::SceneObject* close = within(dialog, "CloseButton")) _app.tap(*close);
        } else {
            _app.stepSeconds(GameReviveController::kOfferSeconds + 0.5, 0.25);
        }
        _app.step();
        ++_report.counts.declinedRevives;
        _offerSeen = false;
        _check.expect(GameProbe::gameOverOpen() && !GameProbe::reviveOffered(), "a declined revive did not end the game");
        return;
    }
    if (roll < 0.97) {
        // The back key opens the pause panel in front of the offer; a second one closes it.
        _app.backKey();
        _app.stepSeconds(0.5, kPanelStep);
        _check.expect(GameProbe::pauseOpen(), "the back key did not pause over the revive offer");
        _app.backKey();
        _app.stepSeconds(0.5, kPanelStep);
        // The offer is still open and _offerSeen stays set, so the next turn comes back here
        // without taking it for a second offer.
        return;
    }
    restart();
}

void SoakBot::watchVideo() {
    _report.trace("watchVideo");
    const GameReviveController* dialog = GamePlay::Instance->_gameReviveController.get();
    platform::SceneObject* button = within(dialog, "ReviveButton");
    if (!button) return (void)_check.expect(false, "the revive offer has no button");
    platform::FakeRewardedVideoSdk* sdk = _app.fakes().rewardedVideo;
    // Read before the tap, so the check below can demand exactly one more call.
    const int shown = sdk ? sdk->showCalls() : 0;
    _app.tap(*button);
    bool rewarded = true;
    if (_app.runtime() == platform::RuntimePlatform::Android && sdk) {
        _check.expect(sdk->showCalls() == shown + 1, "the revive button did not ask the SDK for a video");
        // The advert covers the game, which loses focus and saves meanwhile.
        const bool covered = chance(0.7);
        if (covered) {
            _app.backend().focus(false);
            _app.backend().pause(true);
            _app.step(3);
            // Kills the app in mid-advert, leaving only what was saved when focus went.
            if (chance(0.1)) return restartFrom(_app.store().savedValues());
        }
        const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
        rewarded = roll < 0.8;
        // Below 0.8 both the reward and the close are fired, from 0.8 to 0.9 only the close, and
        // above that a failed show. Off Android nothing is fired and the reward is expected
        // straight away.
        auto answer = [sdk, roll] {
            if (roll < 0.8) sdk->fireRewarded();
            if (roll < 0.9) sdk->fireClosed();
            else sdk->fireShowFailed();
        };
        if (chance(0.5)) platform::FakeRewardedVideoSdk::runOnOtherThread(answer);
        else answer();
        if (covered) {
            _app.backend().focus(true);
            _app.backend().pause(false);
        }
    }
    _app.step(2);
    _offerSeen = false;
    if (!rewarded) {
        ++_report.counts.declinedRevives;
        _check.expect(GameProbe::gameOverOpen(), "a video without its reward did not end the game");
        return;
    }
    ++_report.counts.revives;
    _model.revive();
    // Treated like a line clear: the colours of emptied cells are not compared until the burst
    // time has passed, which is also why afterMove below gets false.
    _lastClearFrame = _app.frames();
    // The dialog takes presses until it has faded out.
    _app.stepSeconds(GameReviveController::kFadeSeconds + 0.05);
    _check.expect(!GameProbe::reviveOffered() && !GameProbe::gameOverOpen(), "a watched video did not continue the game");
    if (!_check.afterMove(_model, false)) resync();
}

void SoakBot::closeRatingPopup() {
    const GameOver* panel = GamePlay::Instance->_gameOverController.get();
    platform::SceneObject* parent = panel ? panel->sceneObject().parent() : nullptr;
    for (std::size_t i = 0; parent && i < parent->childCount(); ++i) {
        platform::SceneObject& child = parent->child(i);
        // The popup is looked for among the siblings of the game-over panel. Finding none is
        // normal, and the walk ends after the first, since the frames stepped may change the child
        // list.
        if (!child.getComponent<RatingPopup>()) continue;
        if (platform::SceneObject* close = SoakApp::findIn(child, "CloseButton")) _app.tap(*close);
        _app.stepSeconds(1.5, kPanelStep);
        return;
    }
}

void SoakBot::finishGame() {
    _report.trace("finishGame");
    ++_report.counts.games;
    GameOver* panel = GamePlay::Instance->_gameOverController.get();
    // Compared before any button is pressed, while the model still holds the finished game's
    // score.
    _check.expect(panel->ShareScore == _model.score(), "the game-over panel shows " + std::to_string(panel->ShareScore) +
                                                          " but the moves earned " + std::to_string(_model.score()));
    _app.stepSeconds(2.5, kPanelStep);
    closeRatingPopup();
    const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
    // Leaves by retry in 60% of games, by the home button in 20%, by the back key in 10% and by a
    // restart in the rest. Each way must end in an empty board, which newGame and afterMove then
    // check.
    if (roll < 0.6) {
        if (platform::SceneObject* retry = within(panel, "RetryButton")) _app.tap(*retry);
        ++_report.counts.retries;
        // The panel takes presses until it has faded out.
        _app.stepSeconds(panel->AnimationTime() + 0.1, kPanelStep);
    } else if (roll < 0.9) {
        if (roll < 0.8) {
            if (platform::SceneObject* home = within(panel, "HomeButton")) _app.tap(*home);
        } else {
            _app.backKey();
        }
        _app.stepSeconds(0.5);
        ++_report.counts.homeTrips;
        enterGame();
    } else {
        // The restart destroys the engine that panel belongs to, so panel must not be used after
        // this.
        restart();
    }
    newGame();
    _app.step();
    if (!_check.afterMove(_model, true)) resync();
}

void SoakBot::pauseAction() {
    _report.trace("pauseAction");
    const GamePlay* play = GamePlay::Instance.get();
    if (platform::SceneObject* button = _app.find("PauseButton")) _app.tap(*button);
    _app.stepSeconds(0.6, kPanelStep);
    if (!_check.expect(GameProbe::pauseOpen(), "the pause button did not open the pause panel")) return;
    const GameSetting* pause = play->_gameSettingController.get();
    const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
    // Resuming takes 40%, half by back key and half by button; retry and home take 30% each.
    if (roll < 0.4) {
        if (roll < 0.2) _app.backKey();
        else if (platform::SceneObject* resume = within(pause, "ContinueButton")) _app.tap(*resume);
        _app.stepSeconds(0.5, kPanelStep);
        _check.expect(!GameProbe::pauseOpen(), "the pause panel did not close");
        return;
    }
    if (roll < 0.7) {
        if (platform::SceneObject* retry = within(pause, "RetryButton")) _app.tap(*retry);
        ++_report.counts.retries;
        newGame();
        _app.stepSeconds(0.6, kPanelStep);
    } else {
        if (platform::SceneObject* home = within(pause, "HomeButton")) _app.tap(*home);
        _app.stepSeconds(0.5);
        ++_report.counts.homeTrips;
        // The model is deliberately not reset here: after a trip home afterMove demands the same
        // board and score back. Only the retry branch starts an empty one.
        enterGame();
    }
    if (!_check.afterMove(_model, true)) resync();
}

void SoakBot::focusBlip() {
    _report.trace("focusBlip");
    const std::uint64_t leftAt = _app.frames();
    _app.backend().focus(false);
    const bool paused = chance(0.5);
    if (paused) _app.backend().pause(true);
    _app.step();
    ++_report.counts.focusLosses;
    // Needs the frame stepped above, in which the game reacts to losing focus.
    checkStoredAtFocusLoss();
    _app.step(pick(8));
    // Between 1 and 8 frames. For a clear at frame 100, leaving at 105 and returning at 111 moves
    // the mark to 106, so the burst is still 5 frames old.
    const std::uint64_t framesAway = _app.frames() - leftAt;
    _app.backend().focus(true);
    if (paused) _app.backend().pause(false);
    // Game time stood still while the window was away: a line burst that was running has
    // had none of those frames.
    _lastClearFrame += framesAway;
    _app.step();
}

// A game worth resuming is stored as the live document stands; one the next start would
// only discard (a score of 0 right after a retry) leaves no game stored at all.
void SoakBot::checkStoredAtFocusLoss() {
    const std::optional<std::string> live = GameProbe::liveDocumentText();
    const std::string storedText = platform::stringOr(_app.store().savedValues(), kGameData, "");
    if (live && !resumable(*live)) {
        _check.expect(storedText.empty(), "focus lost: a game not worth resuming was stored");
        return;
    }
    Problems problems;
    const auto stored = GameProbe::storedDocument(storedText, problems);
    // Both texts go through the same reader, so they are judged by the same rules. A missing live
    // document gives no view and fails the check below.
    const auto current = live ? GameProbe::storedDocument(*live, problems) : std::nullopt;
    if (_check.expect(problems.empty() && stored && current, "focus lost: the saved document cannot be read")) {
        _check.compareCells(stored->cells, "saved document", current->cells, "live document", true);
        _check.expect(stored->score == current->score && stored->tray == current->tray,
                      "focus lost: the saved score or tray differs from the live document");
    }
}

void SoakBot::restart() {
    _report.trace("restart");
    _app.backend().focus(false);
    if (chance(0.7)) _app.backend().pause(true);
    // This one frame lets the game handle the focus loss and save; the values are read from the
    // store only after it.
    _app.step();
    restartFrom(_app.store().savedValues());
}

// Takes the map by value because launch destroys the old engine together with its store.
void SoakBot::restartFrom(platform::PreferenceMap stored) {
    _report.trace("restart");
    // The old game's state has to be collected before launch, since the probe reads whichever game
    // is running.
    const BoardModel before = _model;
    const TrayNames trayBefore = GameProbe::trayNames();
    const bool playing = GameProbe::inGame() && !GameProbe::gameOverOpen();
    const std::string storedText = platform::stringOr(stored, kGameData, "");
    ++_report.counts.restarts;
    launch(stored);
    if (!resumable(storedText)) {
        // Starting afresh is acceptable only if the game was already over, not on screen, or had
        // no points yet.
        _check.expect(!playing || before.score() == 0, "a restart lost a game in progress");
        newGame();
        if (!_check.afterMove(_model, true)) resync();
        return;
    }
    // A missing key reads as 1, meaning the revive is still available; 0 or less means it has been
    // used.
    const bool reviveUsed = platform::intOr(stored, kCanRevive, 1) <= 0;
    _check.expect(reviveUsed == before.reviveUsed(), "the revive of this game is not remembered across a restart");
    _model.setReviveUsed(reviveUsed);
    // The model is kept as it was, so the resumed game has to match it, the old tray and the
    // stored text.
    if (!_check.afterRestart(before, trayBefore, storedText)) resync();
}

} // namespace soak
