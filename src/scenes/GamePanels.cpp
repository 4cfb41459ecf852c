#include "scenes/GamePanels.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "play/GamePlay.h"
#include "scenes/PanelParts.h"
#include "scenes/RatingPopupTemplate.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/MainGameController.h"
#include "screens/WatchGameButton.h"

#include <memory>

namespace scenes {
namespace {

using namespace parts;
using platform::Ref;
using platform::SceneObject;
using platform::Text;
using platform::Vec2;

constexpr float kScoreCardWidth = 700;
constexpr float kScoreBlockHeight = 300;
constexpr float kScoreCardHeight = 260;
constexpr float kScoreCardTopMargin = 24;
// The ribbon fits the narrowest window's 720 units with room to spare at its two tails.
constexpr platform::Vec2 kMessageSize{680, 127.5f};
// The small buttons of the game-over panel stand this far apart, so their captions keep a gap.
constexpr float kSmallButtonPitch = 180;
// The round buttons stand far enough below Home for a name shown above one to clear it.
constexpr float kRoundRowY = -90;
constexpr float kCaptionY = -200; // the round buttons' captions, room below them for two lines
constexpr float kCaptionWidth = kSmallButtonPitch - 20;

// The caller owns the new root until it passes it to addChild(); stretching makes it follow the
// size of whatever parent it gets.
std::unique_ptr<SceneObject> panelRoot(const char* name) {
    auto root = SceneObject::create(name);
    root->rect().setStretched();
    return root;
}

// An element hanging from the top (or standing on the bottom) edge of its parent, so the
// distances it travels off-screen hold on every screen height.
SceneObject& edgeBlock(SceneObject& parent, const char* name, bool top, Vec2 size) {
    SceneObject& o = parent.createChild(name);
    // Anchor and pivot share this height, so position 0 puts the block's own edge exactly on the
    // parent's edge. From there a positive y moves a top block off-screen but a bottom block
    // further into view.
    const float y = top ? 1.0f : 0.0f;
    o.rect().setAnchors({0.5f, y}, {0.5f, y});
    o.rect().setPivot({0.5f, y});
    o.rect().setSizeDelta(size);
    o.rect().setAnchoredPosition({0, 0});
    return o;
}

// Reuses the CanvasGroup and the controller if the root already has them, so a scene that set up
// its own fade keeps it and does not get a second one.
MainGameController& fader(SceneObject& fadeRoot) {
    auto* group = fadeRoot.getComponent<platform::CanvasGroup>();
    if (!group) group = &fadeRoot.addComponent<platform::CanvasGroup>();
    auto* controller = fadeRoot.getComponent<MainGameController>();
    if (!controller) controller = &fadeRoot.addComponent<MainGameController>();
    // Linked even when both were found, so the controller returned here surely drives the group on
    // this root.
    controller->_rootCanvasGroup = group;
    return *controller;
}

void buildMessage(SceneObject& root, GameOver& panel) {
    SceneObject& message = node(root, "NoSpaceMessage", {GameOver::kMessageStartX, 0}, kMessageSize);
    picture(message, "Banner", "ui/banner.svg", {0, 0}, kMessageSize).setRaycastTarget(false);
    // On the ribbon's text band, which sits a little above its middle.
    label(message, "Text", "No more space!", {0, 11}, {510, 90}, 56);
    panel._noSpaceMessage = message;
}

void buildScoreBlock(SceneObject& root, GameOver& panel) {
    SceneObject& top = edgeBlock(root, "TopInfoPanel", true, {kScoreCardWidth, kScoreBlockHeight});
    // The card hangs a margin below the top edge and 300 units up still takes it wholly
    // off-screen; it covers the top bar, so the best score and the pause button do not peek
    // out around it.
    const float cardY = kScoreBlockHeight / 2 - kScoreCardTopMargin - kScoreCardHeight / 2;
    SceneObject& card =
        picture(top, "Card", "ui/card_wide.svg", {0, cardY}, {kScoreCardWidth, kScoreCardHeight}).sceneObject();
    label(card, "Title", "SCORE", {0, 68}, {400, 60}, 40, true, kSoftWhite);
    panel.txtScore = label(card, "txtScore", "0", {0, -28}, {420, 150}, 124, true, kGold);
    // Over the score's lower edge, on the card: shown when the game beat the earlier best.
    Text& newBest = label(card, "NewBest", "New best!", {0, -110}, {400, 50}, 40, true, kGold);
    newBest.sceneObject().setActive(false);
    panel._newBestLabel = newBest.sceneObject();
    panel._topInfoPanel = top;
}

void buildButtonBlock(SceneObject& root, GameOver& panel) {
    SceneObject& group = edgeBlock(root, "ButtonGroup", false, {720, 620});
    const Ref<GameOver> self(panel);
    platform::Button& retry = pillButton(
        group, "RetryButton", PillStyle::Primary, "Play again", "icon_retry", {0, 250}, 420,
        [self] {
            if (GameOver* p = self.get()) p->OnRetryButtonClick();
        },
        PillCaption::AfterIcon);
    pillButton(
        group, "HomeButton", PillStyle::Secondary, "Home", "icon_home", {0, 110}, 420,
        [self] {
            if (GameOver* p = self.get()) p->OnHomeBtnClick();
        },
        PillCaption::AfterIcon);
    const float x0 = -1.5f * kSmallButtonPitch, x1 = -0.5f * kSmallButtonPitch, x2 = 0.5f * kSmallButtonPitch,
                x3 = 1.5f * kSmallButtonPitch;
    nameTag(roundButton(group, "RankingButton", "icon_rank", {x0, kRoundRowY}, 120,
                        [self] {
                            if (GameOver* p = self.get()) p->OnRankingBtnClick();
                        }),
            "Ranking");
    nameTag(roundButton(group, "StatsButton", "icon_stats", {x1, kRoundRowY}, 120,
                        [self] {
                            if (GameOver* p = self.get()) p->OnStatsBtnClick();
                        }),
            "Statistics");
    nameTag(roundButton(group, "ReviewButton", "icon_review", {x2, kRoundRowY}, 120,
                        [self] {
                            if (GameOver* p = self.get()) p->OnReviewBtnClick();
                        }),
            "Rate the game");
    // Held down, not clicked: the press fades the panel away to show the board.
    platform::Button& watch = roundButton(group, "WatchButton", "icon_eye", {x3, kRoundRowY}, 120, {});
    nameTag(watch, "Hold to see the board");
    watch.sceneObject().addComponent<WatchGameButton>()._gameOverCanvasGroup =
        panel.sceneObject().getComponent<platform::CanvasGroup>();
    // Short words, which in the smallest window take two lines below their buttons; the
    // names in full show on hover and focus.
    label(group, "RankingCaption", "Ranking", {x0, kCaptionY}, {kCaptionWidth, 100}, 26, true, kSoftWhite);
    label(group, "StatsCaption", "Stats", {x1, kCaptionY}, {kCaptionWidth, 100}, 26, true, kSoftWhite);
    label(group, "ReviewCaption", "Rate us", {x2, kCaptionY}, {kCaptionWidth, 100}, 26, true, kSoftWhite);
    label(group, "WatchCaption", "Hold to see", {x3, kCaptionY}, {kCaptionWidth, 100}, 26, true, kSoftWhite);
    panel._buttonGroup = group;
    auto& scope = panel.sceneObject().addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOpen; };
    scope.firstFocus = retry;
}

GameOver& buildGameOver(SceneObject& canvasRoot, MainGameController& fade) {
    auto root = panelRoot("GameOverPanel");
    // Comes before buildButtonBlock(), which fetches this component for the watch button.
    root->addComponent<platform::CanvasGroup>();
    auto& panel = root->addComponent<GameOver>();
    panel._mainGameController = fade;
    // The dimmer is the first child, so the message, score and buttons added after it are drawn
    // over it. It starts at 0 and is handed to the controller.
    panel._blackBg = dimmer(*root, "BlackBg", 0);
    buildMessage(*root, panel);
    buildScoreBlock(*root, panel);
    buildButtonBlock(*root, panel);
    // Switched off while still detached, so the panel never joins the canvas in an active state.
    root->setActive(false);
    // Only ownership moves here. The object stays where it is, so the panel reference returned
    // below is still good, while root is empty and must not be used again.
    canvasRoot.addChild(std::move(root));
    return panel;
}

GameSetting& buildPause(SceneObject& canvasRoot, MainGameController& fade) {
    auto root = panelRoot("PausePanel");
    auto& panel = root->addComponent<GameSetting>();
    panel._mainGameController = fade;
    panel._rootBg = dimmer(*root, "RootBg", 0);
    // Centred in the window; GameSetting slides it in from below the bottom edge.
    SceneObject& group = node(*root, "GroupButton", {0, 0}, {720, 700});
    SceneObject& card = picture(group, "Card", "ui/card_tall.svg", {0, 10}, {500, 666}).sceneObject();
    label(card, "Title", "Paused", {0, 262}, {440, 90}, 68);
    // Room for a second line where the window is too small for one.
    label(card, "Subtitle", "Your board will wait for you", {0, 164}, {440, 100}, 30, false, kSoftWhite);
    const Ref<GameSetting> self(panel);
    platform::Button& resume = pillButton(
        card, "ContinueButton", PillStyle::Primary, "Continue", "icon_continue", {0, 45}, 400,
        [self] {
            if (GameSetting* p = self.get()) p->OnContinueBtnClick();
        },
        PillCaption::AfterIcon);
    pillButton(
        card, "RetryButton", PillStyle::Secondary, "Restart", "icon_retry", {0, -90}, 400,
        [self] {
            if (GameSetting* p = self.get()) p->OnRetryBtnClick();
        },
        PillCaption::AfterIcon);
    pillButton(
        card, "HomeButton", PillStyle::Secondary, "Home", "icon_home", {0, -225}, 400,
        [self] {
            if (GameSetting* p = self.get()) p->OnHomeBtnClick();
        },
        PillCaption::AfterIcon);
    panel._groupButton = group;
    group.rect().setAnchoredPosition({0, panel.hiddenY()});
    auto& scope = root->addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOpen; };
    scope.firstFocus = resume;
    root->setActive(false);
    canvasRoot.addChild(std::move(root));
    return panel;
}

GameReviveController& buildRevive(SceneObject& canvasRoot) {
    auto root = panelRoot("ReviveDialog");
    auto& dialog = root->addComponent<GameReviveController>();
    dialog.rootCanvasGroup = root->addComponent<platform::CanvasGroup>();
    dimmer(*root, "Bg", 0.75f);
    SceneObject& card = picture(*root, "Card", "ui/card_tall.svg", {0, 20}, {560, 746}).sceneObject();
    label(card, "Title", "Out of space!", {0, 290}, {480, 80}, 56);
    picture(card, "CountdownTrack", "ui/countdown_track.svg", {0, 90}, {300, 300}).setRaycastTarget(false);
    platform::Image& ring = picture(card, "CountdownRing", "ui/countdown_ring.svg", {0, 90}, {300, 300});
    ring.setRaycastTarget(false);
    dialog.countdownRing = ring;
    dialog.textCountDown = label(card, "textCountDown", "10", {0, 90}, {240, 180}, 140, true, kWhite);
    // No advert plays on a desktop: the message says what Revive does.
    label(card, "Message", "Revive to clear the top five rows and keep playing", {0, -105}, {470, 110}, 30, true,
          kSoftWhite)
        .setWrap(true);
    const Ref<GameReviveController> self(dialog);
    platform::Button& revive =
        pillButton(card, "ReviveButton", PillStyle::Primary, "Revive", "icon_continue", {0, -262}, 400, [self] {
            if (GameReviveController* d = self.get()) d->onBtnReviveClick();
        });
    // On the card's corner, clear of the title's last letters.
    roundButton(card, "CloseButton", "icon_close", {262, 352}, 90, [self] {
        if (GameReviveController* d = self.get()) d->onClose();
    });
    auto& scope = root->addComponent<platform::FocusScope>();
    scope.isOpen = [self] { return self && self->IsOfferOpen(); };
    scope.firstFocus = revive;
    root->setActive(false);
    canvasRoot.addChild(std::move(root));
    return dialog;
}

platform::Button& buildPauseButton(SceneObject& canvasRoot, SceneObject* topBar, GamePlay& play) {
    // The parent also decides the anchor and the offset below, so all three choices test topBar
    // and have to agree.
    SceneObject& parent = topBar ? *topBar : canvasRoot;
    const Ref<GamePlay> self(play);
    platform::Button& button = roundButton(parent, "PauseButton", "icon_pause", {0, 0}, 96, [self] {
        if (GamePlay* p = self.get()) p->OnPauseBtnClick();
    });
    platform::RectTransform& rect = button.sceneObject().rect();
    // In a top bar the button hangs from the middle of the right end, so it stays centred at any
    // bar height; on the bare canvas it hangs from the top-right corner. The negative offsets then
    // move it inwards.
    const Vec2 corner = topBar ? Vec2{1, 0.5f} : Vec2{1, 1};
    rect.setAnchors(corner, corner);
    rect.setAnchoredPosition(topBar ? Vec2{-64, 0} : Vec2{-72, -72});
    return button;
}

} // namespace

GamePanels addGamePanels(SceneObject& canvasRoot, GamePlay& play, SceneObject& fadeRoot, SceneObject* topBar) {
    registerRatingPopupTemplate();
    GamePanels made;
    made.fader = &fader(fadeRoot);
    // Before the panels, so that their dimmers cover it.
    made.pauseButton = &buildPauseButton(canvasRoot, topBar, play);
    made.revive = &buildRevive(canvasRoot);
    made.gameOver = &buildGameOver(canvasRoot, *made.fader);
    made.pause = &buildPause(canvasRoot, *made.fader);
    made.revive->_pausePanel = made.pause;
    play._gameSettingController = made.pause;
    play._gameOverController = made.gameOver;
    play._gameReviveController = made.revive;
    return made;
}

} // namespace scenes
