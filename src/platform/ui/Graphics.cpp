/*
 * Stores what the UI's drawn components show and reports each stored change through markChanged().
 * Setters that compare first stay silent when the value is the same; the text's size, weight,
 * alignment, wrap and spacing report on every call.
 */
#include "platform/core/Changes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

void Graphic::setColor(Color c) {
    if (_color == c) return;
    _color = c;
    markChanged();
}

void Image::setSprite(Sprite sprite) {
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    markChanged();
}

void Image::setRadialShare(float share) {
    // Works on a copy so that setSprite() can compare it with the current sprite and skip an
    // unchanged share.
    Sprite sprite = _sprite;
    sprite.radialShare = std::clamp(share, 0.0f, 1.0f);
    setSprite(std::move(sprite));
}

void Text::setText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    markChanged();
}
void Text::setFontSize(float units) {
    _fontSize = units;
    markChanged();
}
float Text::drawnFontSize() const {
    const float scale = Canvas::scaleFactor();
    // Dividing by the scale turns the smallest pixel size into canvas units; a scale of zero has
    // no such size.
    return scale > 0 ? std::max(_fontSize, kSmallestPixelSize / scale) : _fontSize;
}
void Text::setBold(bool bold) {
    _bold = bold;
    markChanged();
}
void Text::setAlign(TextAlign align) {
    _align = align;
    markChanged();
}
void Text::setWrap(bool wrap) {
    _wrap = wrap;
    markChanged();
}
void Text::setLineSpacing(float factor) {
    _lineSpacing = factor;
    markChanged();
}

void Polyline::setPoints(std::vector<Vec2> points) {
    if (_points == points) return;
    _points = std::move(points);
    markChanged();
}
void Polyline::setWidth(float units) {
    if (_width == units) return;
    _width = units;
    markChanged();
}

void CanvasGroup::setAlpha(float alpha) {
    // Clamped before comparing, so 1.5 on a group already at 1 reports nothing.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (_alpha == alpha) return;
    _alpha = alpha;
    markChanged();
}

} // namespace platform
