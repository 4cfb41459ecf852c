#include "platform/core/Input.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

bool Input::getKeyDown(Key key) { return Engine::current().input().keyDown(key); }

void Input::beginFrame() { _down.clear(); }
void Input::pressKey(Key key) { _down.push_back(key); }
bool Input::keyDown(Key key) const { return std::find(_down.begin(), _down.end(), key) != _down.end(); }
std::vector<PointerInput> Input::takePointer() { return std::exchange(_pointer, {}); }

} // namespace platform
