#include "screens/PlayAreaLayout.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace {

void moveTo(const platform::Ref<platform::SceneObject>& object, platform::Vec2 position) {
    if (platform::SceneObject* o = object.get()) o->rect().setAnchoredPosition(position);
}

} // namespace

void PlayAreaLayout::start() { arrange(platform::Canvas::canvasSize()); }

void PlayAreaLayout::update() {
    const platform::Vec2 size = platform::Canvas::canvasSize();
    if (size != _arrangedFor) arrange(size);
}

void PlayAreaLayout::arrange(platform::Vec2 canvasSize) {
    _arrangedFor = canvasSize;
    _landscape = isLandscape(canvasSize) && landscape.extent.x > 0 && landscape.extent.y > 0;
    const Arrangement& a = _landscape ? landscape : portrait;
    // The portrait arrangement is the reference the canvas already fits; a landscape one is
    // scaled up to the window, as far as both of its sides allow.
    const float scale = _landscape ? kLandscapeFill * std::min(canvasSize.x / a.extent.x, canvasSize.y / a.extent.y)
                                   : 1.0f;
    sceneObject().rect().setLayoutScale(true);
    sceneObject().rect().setLocalScale({scale, scale, 1});
    place(a);
    const platform::Vec2 area = _landscape ? a.extent * scale
                                           : platform::Vec2{std::min(canvasSize.x, a.extent.x), canvasSize.y};
    placePauseButton(a, area, scale);
}

void PlayAreaLayout::place(const Arrangement& a) {
    moveTo(crown, a.crown);
    moveTo(bestScore, a.bestScore);
    moveTo(score, a.score);
    moveTo(boardFrame, a.board);
    moveTo(board, a.board);
    moveTo(bursts, a.board);
    placeTraySlots(a);
}

void PlayAreaLayout::placeTraySlots(const Arrangement& a) {
    platform::SceneObject* t = tray.get();
    if (!t) return;
    const float span = a.slotPitch * static_cast<float>(t->childCount());
    const platform::Vec2 slotSize = t->childCount() > 0 ? t->child(0).rect().sizeDelta() : platform::Vec2{};
    t->rect().setCentered(a.tray, a.trayColumn ? platform::Vec2{slotSize.x, span} : platform::Vec2{span, slotSize.y});
    const float middle = static_cast<float>(t->childCount() - 1) / 2;
    for (std::size_t k = 0; k < t->childCount(); ++k) {
        const float along = (static_cast<float>(k) - middle) * a.slotPitch;
        // The first slot is the left one in a row and the top one in a column.
        t->child(k).rect().setAnchoredPosition(a.trayColumn ? platform::Vec2{0, -along} : platform::Vec2{along, 0});
    }
}

void PlayAreaLayout::placePauseButton(const Arrangement& a, platform::Vec2 area, float scale) {
    platform::SceneObject* button = pauseButton.get();
    if (!button) return;
    // The button stays on the canvas (under the panels' dimmers), so it is placed in canvas
    // units: at the arranged area's top-right corner, not the window's.
    platform::RectTransform& rect = button->rect();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition(area / 2 + a.pauseFromTopRight * scale);
}
