/*
 * Builds the rating popup as a detached tree and hands its ownership to the caller. The root gets
 * RatingPopup and a FocusScope before the panels, since the panel builders fill in the popup's
 * fields and the rating panel wires the scope. Presses reach the popup through a Ref looked up at
 * the moment of the press, so one that comes after the popup is gone does nothing. The theme is
 * applied last, to the finished tree.
 */
#include "scenes/RatingPopupTemplate.h"

#include "platform/ui/FocusScope.h"
#include "scenes/PanelParts.h"
#include "scenes/ThemePalette.h"
#include "screens/GameLook.h"
#include "screens/RatingPopup.h"
#include "screens/UiTemplates.h"

#include <string>

namespace scenes {
namespace {

using namespace parts;
using platform::Ref;
using platform::SceneObject;

constexpr int kStars = 5;
constexpr float kStarSize = 88;
constexpr float kStarPitch = 100;

// The panel is already inactive while its builder goes on adding children; the card comes first,
// so the rest is added on top of it.
SceneObject& hiddenPanel(SceneObject& root, const char* name, const char* card, platform::Vec2 size) {
    SceneObject& panel = node(root, name, {RatingPopup::kPanelStartX, 0}, size);
    picture(panel, "Card", card, {0, 0}, size);
    panel.setActive(false);
    return panel;
}

void buildRatingPanel(SceneObject& root, RatingPopup& popup) {
    SceneObject& panel = hiddenPanel(root, "RatingPanel", "ui/card.svg", {580, 580});
    label(panel, "Title", "Enjoying Vornel?", {0, 190}, {480, 80}, 50);
    label(panel, "Subtitle", "Tap a star to rate the game", {0, 108}, {480, 100}, 30, false, kSoftWhite);
    const Ref<RatingPopup> self(popup);
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the panel: the five stars sit at -200, -100, 0, 100 and 200, with 12
        // units between neighbours.
        const float x = (static_cast<float>(i) - (kStars - 1) / 2.0f) * kStarPitch;
        platform::Image& star = picture(panel, "Star" + std::to_string(i + 1), "ui/star_empty.svg", {x, 10},
                                        {kStarSize, kStarSize});
        addControlEdge(star.sceneObject(), "ui/star_edge.svg");
        // The index passed on counts from 0, while the object names count from 1: a press on Star1
        // calls OnRating(0).
        star.sceneObject().addComponent<platform::Button>().onClick = [self, i] {
            if (RatingPopup* p = self.get()) p->OnRating(i);
        };
        // Kept in index order, so entry i is the star whose press reports i.
        popup._listStars.emplace_back(star);
    }
    auto close = [self] {
        if (RatingPopup* p = self.get()) p->OnCloseRating();
    };
    // The focus starts off the stars, so a stray Enter rates nothing; back closes the popup
    // as its close button does.
    auto& scope = *root.getComponent<platform::FocusScope>();
    scope.firstFocus = pillButton(panel, "NotNowButton", PillStyle::Secondary, "Not now", "", {0, -170}, 320, close);
    scope.onBack = close;
    roundButton(panel, "CloseButton", "icon_close", {250, 250}, 84, close);
    popup._ratingPanel = panel;
}

void buildOutcomePanels(SceneObject& root, RatingPopup& popup) {
    SceneObject& thanks = hiddenPanel(root, "ThanksPanel", "ui/card_wide.svg", {560, 336});
    picture(thanks, "Heart", "ui/star_fill.svg", {0, 90}, {90, 90});
    label(thanks, "Text", "Thank you for your feedback!", {0, -45}, {480, 130}, 44).setWrap(true);
    popup._thanksPanel = thanks;

    SceneObject& store = hiddenPanel(root, "DirectStorePanel", "ui/card_wide.svg", {560, 336});
    picture(store, "Icon", "icons/icon_review.svg", {0, 90}, {90, 90}).setColor(kGold);
    // No review card opens on a desktop: the panel says where reviews are given instead.
    label(store, "Text", "Glad you like it! Reviews are given in the phone version's store.", {0, -45},
          {480, 130}, 34)
        .setWrap(true);
    popup._directStorePanel = store;
}

} // namespace

std::unique_ptr<SceneObject> buildRatingPopup() {
    auto root = SceneObject::create(RatingPopup::kTemplateName);
    root->rect().setStretched();
    auto& popup = root->addComponent<RatingPopup>();
    root->addComponent<platform::FocusScope>();
    // Built when it opens: the empty star of the theme shown then.
    popup._emptyStar = {GameLook::lightShown() ? lightPicture("ui/star_empty.svg") : "ui/star_empty.svg"};
    popup._fillStar = {"ui/star_fill.svg"};
    // Starts at alpha 0, so the screen is not darkened until the popup raises it.
    popup._bgImage = dimmer(*root, "Bg", 0);
    buildRatingPanel(*root, popup);
    buildOutcomePanels(*root, popup);
    followTheme(*root);
    return root;
}

void registerRatingPopupTemplate() { UiTemplates::registerTemplate(RatingPopup::kTemplateName, buildRatingPopup); }

} // namespace scenes
