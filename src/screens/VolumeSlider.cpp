/*
 * Turns pointer positions and left/right actions into whole tenths for the sound manager, which
 * holds the volume; the slider keeps no copy. Changes run through SetSteps(), which stores the
 * value and calls refresh(). That reads it back through Steps(), so the slider shows what the
 * manager holds.
 */
#include "screens/VolumeSlider.h"

#include "gameservices/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

int VolumeSlider::Steps() const {
    const SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return kSteps;
    const float volume = channel == Channel::Music ? sound->MusicVolume() : sound->EffectsVolume();
    // Rounded, not cut: a stored 0.3 that came out just under 3 would read as 2, and plus would
    // set 3 again without moving.
    return static_cast<int>(std::lround(volume * kSteps));
}

// The clamp lets the minus and plus buttons pass -1 or 11 at the ends.
void VolumeSlider::SetSteps(int steps) {
    const float volume = static_cast<float>(std::clamp(steps, 0, kSteps)) / kSteps;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        if (channel == Channel::Music) sound->SetMusicVolume(volume);
        else sound->SetEffectsVolume(volume);
    }
    refresh();
}

void VolumeSlider::refresh() {
    const int steps = Steps();
    if (platform::SceneObject* fill = _fill.get()) {
        const platform::Vec2 track = sceneObject().rect().sizeDelta();
        const float width = track.x * static_cast<float>(steps) / kSteps;
        // On a track 200 wide, 3 steps give width 60 and centre -70, so the fill spans -100 to -40
        // and its left edge stays put.
        fill->rect().setCentered({(width - track.x) / 2, 0}, {width, track.y});
        fill->setActive(steps > 0);
    }
    if (platform::SceneObject* knob = _knob.get()) {
        const float width = sceneObject().rect().sizeDelta().x;
        knob->rect().setAnchoredPosition({width * (static_cast<float>(steps) / kSteps - 0.5f), 0});
    }
    if (platform::Text* caption = _caption.get())
        caption->setText(std::string(channel == Channel::Music ? "Music " : "Effects ") + std::to_string(steps * 10) +
                         " %");
}

void VolumeSlider::onPointerDown(platform::PointerEventData& data) {
    // Confirm on the focused slider is no press at a place.
    if (!data.byNavigation) setFromPointer(data.position);
}

bool VolumeSlider::onNavigate(const platform::NavEvent& event) {
    switch (event.action) {
    case platform::NavAction::Left: OnLessClick(); return true;
    case platform::NavAction::Right: OnMoreClick(); return true;
    default: return false;
    }
}

void VolumeSlider::setFromPointer(platform::Vec2 screenPixels) {
    const auto& rect = sceneObject().rect();
    const float width = rect.sizeDelta().x * rect.canvasMatrix().axisScales().x;
    if (width <= 0) return;
    const float left = rect.canvasPosition().x - width / 2;
    // With left 100 and width 200, a pointer at 175 gives 0.375, which rounds to step 4.
    const float share = (platform::Canvas::screenToCanvas(screenPixels).x - left) / width;
    SetSteps(static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * kSteps)));
}
