/*
 * Cycles one setting of the look at each press and words the result for the caption. `setting`
 * picks which value of the shared GameLook a press advances; the caption is then built by reading
 * GameLook back, so no copy of the choice is kept here. Without a live GameLook a press changes
 * nothing and the caption becomes empty.
 */
#include "screens/LookSwitch.h"

#include "gameservices/SoundManager.h"
#include "screens/GameLook.h"

namespace {

// The name arrays are indexed by the enum's number, so their order must match the enum and a value
// outside 0 to 2 would read past the end.
const char* themeName(ThemeChoice choice) {
    static const char* const names[] = {"System", "Light", "Dark"};
    return names[static_cast<int>(choice)];
}

// What each choice of a desktop setting means, for high contrast and for less motion.
const char* contrastName(DesktopChoice choice) {
    static const char* const names[] = {"System", "High", "Normal"};
    return names[static_cast<int>(choice)];
}

const char* motionName(DesktopChoice choice) {
    static const char* const names[] = {"System", "Less", "Full"};
    return names[static_cast<int>(choice)];
}

// Steps 0, 1, 2 and back to 0; the 3 must equal the number of choices in the enum.
template <class Choice> Choice next(Choice choice) { return static_cast<Choice>((static_cast<int>(choice) + 1) % 3); }

} // namespace

std::string LookSwitch::captionText() const {
    const GameLook* look = GameLook::Instance.get();
    if (!look) return {};
    switch (setting) {
    case Setting::Theme: return std::string("Theme: ") + themeName(look->Theme());
    case Setting::HighContrast: return std::string("Contrast: ") + contrastName(look->Contrast());
    case Setting::LessMotion: return std::string("Motion: ") + motionName(look->Motion());
    case Setting::Patterns: break;
    }
    return std::string("Patterns: ") + (look->Patterns() ? "On" : "Off");
}

void LookSwitch::setCaption() {
    if (platform::Text* caption = _caption.get()) caption->setText(captionText());
}

void LookSwitch::OnLookBtnClick() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->BtnClickSfx();
    if (GameLook* look = GameLook::Instance.get()) {
        switch (setting) {
        case Setting::Theme: look->SetTheme(next(look->Theme())); break;
        case Setting::HighContrast: look->SetContrast(next(look->Contrast())); break;
        case Setting::LessMotion: look->SetMotion(next(look->Motion())); break;
        case Setting::Patterns: look->SetPatterns(!look->Patterns()); break;
        }
    }
    setCaption();
}
