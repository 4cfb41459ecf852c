#pragma once
// ButtonName: the name of an icon-only button, shown beside it while the mouse rests on it
// or the focus ring is on it, wholly inside the window. On the button's object; the name
// tag is a child, hidden otherwise. Lives with its button; main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class ButtonName : public platform::ComponentOf<ButtonName> {
  public:
    static constexpr float kWindowMargin = 12; // canvas units between a tag and the window's side
    // The tag's width: this share of the name's em for each of its letters, and the padding.
    static constexpr float kCharWidthEm = 0.7f;
    static constexpr float kTagPadding = 40;

    // Scene settings.
    platform::Ref<platform::SceneObject> _tag;

    // Whether the name is wanted now: hovered by the mouse, or focused while keys are in use.
    bool wanted() const;
    void update() override;
    void onDisable() override;
    void remapRefs(const platform::RefRemap& remap) override { remap(_tag); }

  private:
    static void keepInWindow(platform::SceneObject& tag);
};
