#pragma once
// VolumeSlider: the settings' slider of the music's or the effects' volume, in tenths from
// 0 to 100 %. A press on its track, or a drag of its knob (or anywhere along the track),
// sets the volume where the pointer is; focused by keys or the pad (the track is a button
// the focus ring reaches), left and right take a tenth off or add one, as its minus and
// plus buttons do. Each change is stored at once by the sound manager and shown on the
// fill, the knob and the caption ("Music 80 %"). On the track's object; lives with the
// menu scene. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/NavigateHandler.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

class VolumeSlider : public platform::ComponentOf<VolumeSlider>,
                     public platform::IPointerDownHandler,
                     public platform::IDragHandler,
                     public platform::INavigateHandler {
  public:
    enum class Channel { Music, Effects };
    static constexpr int kSteps = 10;

    // Scene settings.
    Channel channel = Channel::Music;
    platform::Ref<platform::SceneObject> _fill; // a child of the track, grown from its left edge
    platform::Ref<platform::SceneObject> _knob; // a child of the track, at the fill's end
    platform::Ref<platform::Text> _caption;

    int Steps() const; // the volume in tenths
    void SetSteps(int steps);
    void OnLessClick() { SetSteps(Steps() - 1); }
    void OnMoreClick() { SetSteps(Steps() + 1); }
    void refresh();

    void start() override { refresh(); }
    void onPointerDown(platform::PointerEventData& data) override;
    void onDrag(platform::PointerEventData& data) override { setFromPointer(data.position); }
    bool onNavigate(const platform::NavEvent& event) override;
    void remapRefs(const platform::RefRemap& remap) override {
        remap(_fill);
        remap(_knob);
        remap(_caption);
    }

  private:
    void setFromPointer(platform::Vec2 screenPixels);
};
