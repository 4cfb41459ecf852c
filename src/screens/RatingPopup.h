#pragma once
// RatingPopup: asks the player to rate the game with stars. One to three stars thank the
// player; four or more show a panel leading to the store and start the in-app review flow,
// after which the player is not asked again. Each opening records its moment, which spaces
// out later requests. The player's first answer (a star or the close button) decides; later
// taps change nothing while the popup finishes. Made on demand from the UI template "RatingPopup" (Show); the
// component sits on the popup's root and destroys the popup when it has left the screen.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/drawing/Sprite.h"
#include "platform/ui/Image.h"

#include <vector>

class RatingPopup : public platform::ComponentOf<RatingPopup> {
public:
    static constexpr const char* kTemplateName = "RatingPopup";
    static constexpr float kPanelStartX = -800;
    static constexpr float kPanelEndX = 800;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kBackgroundAlpha = 0.4f;
    static constexpr float kStarSeconds = 0.25f;
    static constexpr float kRatingDelay = 1;
    static constexpr float kOutcomeSeconds = 1.5f;
    // The first star index that leads to the store (the fourth of five).
    static constexpr int kStoreIndex = 3;

    // Settings of the popup's template.
    std::vector<platform::Ref<platform::Image>> _listStars;
    platform::Sprite _emptyStar;
    platform::Sprite _fillStar;
    platform::Ref<platform::Image> _bgImage;
    platform::Ref<platform::SceneObject> _ratingPanel;
    platform::Ref<platform::SceneObject> _directStorePanel;
    platform::Ref<platform::SceneObject> _thanksPanel;

    // Makes a popup from the template as a child of `parent`, centred at scale 1.
    // Null when the template is not registered.
    static RatingPopup* Show(platform::SceneObject& parent);

    void OnRating(int starIndex);
    void updateListStars(int index);
    platform::Routine ProcessRating(int ratedIndex, float delay);
    void showFeedback();
    void directToStore();
    platform::Routine hideRating(platform::Ref<platform::SceneObject> r, bool isDirectStore);
    void OnCloseRating();

    void start() override;
    void remapRefs(const platform::RefRemap& remap) override;

private:
    // The background darkens, then the rating panel slides in.
    platform::Routine enter();
    // A tapped star shrinks, takes the filled picture and grows back.
    platform::Routine turnOver(platform::Image& star);
    // The rating panel leaves, then `next` enters and, once in place, ends after a pause.
    platform::Routine swapPanel(platform::SceneObject& next, bool hideRatingPanel, bool isDirectStore);
    // The rating panel leaves, the background clears, then the popup is gone.
    platform::Routine close();
    void destroyPopup();

    bool _answered = false;
};
