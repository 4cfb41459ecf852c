#pragma once
// TextAlign: how the lines of a text sit in its box. The UI's Text carries it and the
// drawing device lays the lines out by it. Plain value.

namespace platform {

enum class TextAlign { Left, Center, Right };

} // namespace platform
