#pragma once
// MainGameController: fades the whole game scene in when it starts and offers the fade-out
// with which the home buttons leave it. Sits on the root of the game scene; lives and dies
// with it. Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

class MainGameController : public platform::ComponentOf<MainGameController> {
public:
    static constexpr float kFadeInSeconds = 0.2f;

    // Scene setting: the root group of the game scene's UI.
    platform::Ref<platform::CanvasGroup> _rootCanvasGroup;

    // Jumps the root group to alphaStart, fades it to alphaEnd over `duration` (default
    // easing) and then runs callBack, when there is one.
    void DOFadeCanvasGroup(float alphaStart, float alphaEnd, float duration, std::function<void()> callBack);

    void start() override;
    void remapRefs(const platform::RefRemap& remap) override;
};
