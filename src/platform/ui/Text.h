#pragma once
// Text: a single- or multi-line label drawn in the game font inside its element's rect.
// Sizes are canvas units. Lines wrap at the rect's width when wrap is on. However small the
// window, no text is drawn smaller than kSmallestPixelSize pixels to the em: a font size
// that would be is raised to it at the window's canvas scale, and a text so raised also
// wraps at its rect's width (keeping words whole), so it grows down rather than across.
#include "platform/drawing/TextAlign.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

class Text : public ComponentOf<Text, Graphic> {
public:
    // Digits about 11 pixels tall in the game font.
    static constexpr float kSmallestPixelSize = 16;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    float fontSize() const { return _fontSize; }
    void setFontSize(float units);
    // The size it is drawn and measured at, in canvas units: fontSize, or more in a window
    // small enough to bring it below kSmallestPixelSize.
    float drawnFontSize() const;
    bool raisedToSmallest() const { return drawnFontSize() > _fontSize; }
    // Whether its lines break at the rect's width: wrap is on, or its size was raised.
    bool wrapsInRect() const { return _wrap || raisedToSmallest(); }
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
