#pragma once
// INavigateHandler: a control that uses some navigation actions itself, as a slider takes
// left and right and a scrolling text up, down and the page keys. The FocusNavigator offers
// each pressed (or repeating) move and page first to the handlers on the focused button's
// object, once the ring shows, then to those on the open scope's object; one that returns
// true has taken it, and the ring stays where it is. Implemented by components next to
// their Component base; main thread only.
#include "platform/core/Input.h"

namespace platform {

class INavigateHandler {
public:
    virtual bool onNavigate(const NavEvent& event) = 0;

protected:
    ~INavigateHandler() = default;
};

} // namespace platform
