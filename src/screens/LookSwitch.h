#pragma once
// LookSwitch: one of the settings' switches of the look. Each press moves its choice on
// and stores it, and the caption says where it stands: "Theme: System / Light / Dark",
// "High contrast: System / On / Off", "Less motion: System / On / Off",
// "Patterns: Off / On". Lives with the menu scene; the look it sets outlives it.
// Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

class LookSwitch : public platform::ComponentOf<LookSwitch> {
  public:
    enum class Setting { Theme, HighContrast, LessMotion, Patterns };

    // Scene settings.
    Setting setting = Setting::Theme;
    platform::Ref<platform::Text> _caption;

    std::string captionText() const;
    void setCaption();
    void OnLookBtnClick();

    void start() override { setCaption(); }
    void remapRefs(const platform::RefRemap& remap) override { remap(_caption); }
};
