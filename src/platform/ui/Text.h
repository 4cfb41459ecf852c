#pragma once
// Text: a single- or multi-line label drawn in the game font inside its element's rect.
// Sizes are canvas units. Lines wrap at the rect's width when wrap is on.
#include "platform/drawing/TextAlign.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

class Text : public ComponentOf<Text, Graphic> {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text);
    float fontSize() const { return _fontSize; }
    void setFontSize(float units);
    bool bold() const { return _bold; }
    void setBold(bool bold);
    TextAlign align() const { return _align; }
    void setAlign(TextAlign align);
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap);
    float lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(float factor);

private:
    std::string _text;
    float _fontSize = 32;
    bool _bold = false;
    bool _wrap = false;
    float _lineSpacing = 1.2f;
    TextAlign _align = TextAlign::Center;
};

} // namespace platform
