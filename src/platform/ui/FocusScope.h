#pragma once
// FocusScope: marks a screen or panel whose buttons the keyboard and gamepad move a focus
// ring between (see FocusNavigator). The topmost open scope has the focus; buttons inside
// a scope nested in it belong to that inner scope. Set up by the scene that builds the
// panel; owned by its scene object; main thread only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <functional>
#include <optional>

namespace platform {

class FocusScope : public ComponentOf<FocusScope> {
public:
    // Whether the panel takes the focus now; empty: while its object is active. A panel on
    // its way out says no, so the focus goes back to what lies below at once.
    std::function<bool()> isOpen;
    // The button the ring starts on when the scope opens; empty: the first in reading order.
    Ref<Button> firstFocus;
    // What back does while this scope has the focus; empty: back is left to the game.
    std::function<void()> onBack;
    // The ring's colour on a panel whose ground is not the one the ring's own colour is for
    // (a screen that keeps one look whatever the desktop's); empty: the ring's own.
    std::optional<Color> ringColor;

    bool open() const;
    void remapRefs(const RefRemap& remap) override { remap(firstFocus); }
};

} // namespace platform
