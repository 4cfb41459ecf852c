#pragma once
// Button: a clickable UI element. A click (press and release over the button without a
// drag) calls onClick, which the scene binds. While pressed the element shrinks to
// kPressedScale of its resting scale and eases back after the release; the feedback runs
// on real time, so buttons still answer while the game's time scale is 0. A button that is
// not interactable, or lies below a CanvasGroup that is not, ignores the pointer; so does one
// not wholly on screen, such as a panel's button still sliding in, which the keyboard's
// focus passes over too (FocusNavigator). Owned by its scene object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

#include <functional>

namespace platform {

class Button : public ComponentOf<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kFeedbackSeconds = 0.08f;

    std::function<void()> onClick;
    bool interactable = true;
    // What a press shrinks the element to; 1 for one that follows the pointer (a slider).
    float pressedScale = kPressedScale;

    // How far (canvas units) a button may stand past the window's edge and still count as on it.
    static constexpr float kOnScreenSlack = 0.5f;

    // This button and every CanvasGroup above it allow interaction, and it is on screen.
    bool isInteractable() const;
    // All of the button's rect lies inside the window.
    bool isOnScreen() const;
    bool isPressed() const { return _pressed; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerClick(PointerEventData& data) override;
    void update() override;
    void onDisable() override;

private:
    void applyFeedback();

    Vec3 _restScale{1, 1, 1};
    float _amount = 0; // 0 = at rest, 1 = fully pressed
    bool _pressed = false;
};

} // namespace platform
