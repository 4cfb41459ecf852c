#pragma once
// ScrollIndicator: a thin bar beside a scrolling text whose thumb shows where the view
// stands, so a player sees how much is left below. On the track's object; the thumb is
// its child. Lives with its panel; main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ScrollView.h"

class ScrollIndicator : public platform::ComponentOf<ScrollIndicator> {
  public:
    // Scene settings.
    platform::Ref<platform::ScrollView> _scroll;
    platform::Ref<platform::SceneObject> _thumb;

    void update() override;
    void remapRefs(const platform::RefRemap& remap) override {
        remap(_scroll);
        remap(_thumb);
    }
};
