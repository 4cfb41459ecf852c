#pragma once
// ImageAutoJump: draws the eye to an image: every few seconds it tilts by 4 degrees and
// back, with a short sound. The sequence starts at the first run, belongs to this
// component and stops for good when its object is hidden or destroyed. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class ImageAutoJump : public platform::ComponentOf<ImageAutoJump> {
  public:
    static constexpr float kDelaySeconds = 3.0f;
    static constexpr float kTiltDegrees = 4.0f;
    static constexpr float kTiltSeconds = 0.2f;

    platform::Routine AutoJump(float delay);

    void start() override;
    void remapRefs(const platform::RefRemap& remap) override { remap(_rect); }

  private:
    platform::Ref<platform::SceneObject> _rect; // this component's own element
};
