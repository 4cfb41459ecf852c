#pragma once
// TextRow: a label and its value side by side on one line, the value against the right
// edge, as in a table. Where the two as drawn do not fit beside each other with a gap between
// them (a long pair in a narrow window, or any pair in a window so small that their text is
// raised to the smallest size, Text::kSmallestPixelSize), the value goes on a line of its own
// under the label, still against the right edge, and the row grows to hold both. A ColumnLayout fits its rows before it stacks them. On the row's object, which
// hangs from the top; the texts are its children. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {

class TextRow : public ComponentOf<TextRow> {
public:
    Ref<Text> label;
    Ref<Text> value;
    float lineHeight = 34; // the row's height while both share one line

    // Lays the two texts out for the window's scale and sets the row's height.
    void fit();
    void remapRefs(const RefRemap& remap) override {
        remap(label);
        remap(value);
    }
};

} // namespace platform
