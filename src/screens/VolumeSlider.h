#pragma once
// VolumeSlider: the settings' slider of the music's or the effects' volume, in tenths from
// 0 to 100 %. A press or a drag on its track sets the volume where the pointer is; its
// minus and plus buttons (which keys and the pad reach like any button) take a tenth off
// or add one. Each change is stored at once by the sound manager and shown on the fill
// and the caption ("Music 80 %"). On the track's object; lives with the menu scene.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

class VolumeSlider : public platform::ComponentOf<VolumeSlider>,
                     public platform::IPointerDownHandler,
                     public platform::IDragHandler {
  public:
    enum class Channel { Music, Effects };
    static constexpr int kSteps = 10;

    // Scene settings.
    Channel channel = Channel::Music;
    platform::Ref<platform::SceneObject> _fill; // a child of the track, grown from its left edge
    platform::Ref<platform::Text> _caption;

    int Steps() const; // the volume in tenths
    void SetSteps(int steps);
    void OnLessClick() { SetSteps(Steps() - 1); }
    void OnMoreClick() { SetSteps(Steps() + 1); }
    void refresh();

    void start() override { refresh(); }
    void onPointerDown(platform::PointerEventData& data) override { setFromPointer(data.position); }
    void onDrag(platform::PointerEventData& data) override { setFromPointer(data.position); }
    void remapRefs(const platform::RefRemap& remap) override {
        remap(_fill);
        remap(_caption);
    }

  private:
    void setFromPointer(platform::Vec2 screenPixels);
};
