#pragma once
// FocusNavigator: the keyboard's and gamepad's way through menus and panels. The topmost
// open FocusScope (last in drawing order) has the focus; a visible ring sits around its
// focused button while navigation is in use (Input::navigationInUse). Arrows (d-pad) move
// the focus to the nearest button that way, unless a control takes them (INavigateHandler:
// a slider's left and right, a scrolling text's up, down and pages); Next and Previous (Tab,
// Shift+Tab, shoulders)
// step through the buttons in reading order, and Confirm (Enter, Space, A) presses the
// focused button through the same pointer handlers a mouse click reaches: down when the key
// goes down, up and click when it comes up, so a click, its sound and its analytics event
// are exactly a mouse click's. While a scope has the focus it takes every move, step and
// confirm, so nothing below it (the board cursor) sees them; back goes to the scope's own
// back action if it has one and is left to the game otherwise; help (F1) is always left to
// the game. The first key after the
// mouse only shows the ring. A scope that opens starts on its first focus once that button
// is on screen (a panel sliding in takes no key before); a scope that comes back to the top
// when a panel over it closes gets back the button that had its focus, which is the button
// that opened the panel whether a key or the mouse pressed it. Installed with the
// EventSystem, which owns it; main thread only.
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/drawing/Sprite.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Button;
class FocusScope;
class SceneObject;

struct FocusRingStyle {
    // Quarter rings for the corners, outer edge on the picture's edge: top-left, top-right,
    // bottom-right, bottom-left. Empty: the ring has square corners of the edge picture.
    std::array<Sprite, 4> corners;
    Sprite edge;               // fills the straight sides
    Color color{1, 1, 1, 1};
    float thickness = 6;       // canvas units
    float cornerThickness = 0.1f; // the corner pictures' ring width, as a share of their size
    float margin = 10;         // canvas units between the button and the ring
    float slideSeconds = 0.08f; // the ring slides to the next button over this (real time)
};

class FocusNavigator {
public:
    static constexpr float kRowTolerance = 24; // canvas units: centres this close share a row

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The running engine's navigator, or null before the event system is installed.
    static FocusNavigator* current();

    void setStyle(FocusRingStyle style) { _style = std::move(style); }
    // Recolours the ring, the one already shown too (a look that changes while it is up).
    void setRingColor(Color color) { _style.color = color; }
    void route(std::vector<NavEvent>& events);

    FocusScope* scope() const { return _scope.get(); }
    Button* focused() const { return _focused.get(); }
    bool ringShown() const;
    // The current scope's buttons that can take the focus, in reading order (rows from the
    // top, left to right in a row).
    std::vector<Button*> readingOrder() const;
    // A button was clicked (by the pointer or a key): a button of the current scope takes
    // the focus, so the ring comes back to it after a panel it opened has closed.
    void buttonClicked(Button& button);

private:
    void refreshScope();
    // The topmost open scope: the last open one of the scopes in drawing order.
    FocusScope* topScope();
    // The scope's focus when the player has not placed it: its first focus once on screen.
    Button* automaticFocus(const std::vector<Button*>& order) const;
    void handle(NavEvent& event, const std::vector<Button*>& order);
    void step(const std::vector<Button*>& order, int by);
    void moveToward(const std::vector<Button*>& order, Vec2 direction);
    void press();
    void release(bool click); // a click only if the key came up on the button it went down on
    void focus(Button* button);
    void placeRing();
    SceneObject& ring(SceneObject& parent);

    FocusRingStyle _style;
    Ref<FocusScope> _scope;
    // Every scope on an active path, in drawing order, as of the structure count it was
    // walked at: the walk visits every component of every object, so it is taken again only
    // after objects or components came, went or were activated, not every frame.
    std::vector<Ref<FocusScope>> _scopes;
    std::uint64_t _scopesAt = 0;
    bool _scopesWalked = false;
    Ref<Button> _focused;
    Ref<Button> _pressed;
    bool _focusPlaced = false; // by the player (a key, a click) or given back to a scope
    // Scopes covered by one above them, with the button that had their focus.
    std::vector<std::pair<Ref<FocusScope>, Ref<Button>>> _covered;
    Ref<SceneObject> _ring;
    Rect _ringFrom, _ringShown;
    float _slide = 1; // 0 .. 1 of the way from _ringFrom to the focused button
    bool _revealed = false;
};

} // namespace platform
