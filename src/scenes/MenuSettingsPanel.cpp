/*
 * Builds the main menu's settings card: the sound switch, a reminder switch where the platform can
 * remind, two volume sliders and the look switches. For each control the visible parts are made
 * first, then the component that drives them is added to the same scene object and handed its
 * icon, caption or knob, and only then can a click handler point at that component. The handlers
 * hold references that are looked up at click time, so they don't keep anything alive. The caller
 * has to set the screen's imgBlocker before building the card, because the focus scope copies that
 * reference during the build and a later assignment would not reach it.
 */
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuPanels.h"
#include "scenes/PanelParts.h"
#include "scenes/ThemePalette.h"
#include "screens/MainScreen.h"
#include "screens/NotificationButton.h"
#include "screens/SoundButton.h"
#include "screens/VolumeSlider.h"
#include "screens/LookSwitch.h"

namespace scenes::menu {
namespace {

using platform::SceneObject;

// Switch is deduced from both arguments, so the handler has to be declared in the target's own
// static type; one inherited from a base class would not compile here. Once the target is gone, a
// click does nothing.
template <class Switch> std::function<void()> press(Switch& target, void (Switch::*handler)()) {
    return [ref = platform::Ref<Switch>(target), handler] {
        if (Switch* s = ref.get()) (s->*handler)();
    };
}

// The button needs a child named "Icon" that carries an Image, since both lookups are dereferenced
// directly.
platform::Image& switchIcon(platform::Button& button) {
    return *button.sceneObject().findChild("Icon")->getComponent<platform::Image>();
}

platform::Button& addSoundSwitch(SceneObject& card, float x) {
    // The button starts with an empty handler because its real one needs the SoundButton, which
    // can only be added once the button exists.
    auto& button = parts::roundButton(card, "SoundButton", "icon_sound_on", {x, kSwitchY}, kSwitchSize, {});
    auto& sound = button.sceneObject().addComponent<SoundButton>();
    sound._soundIcon = switchIcon(button);
    sound._soundOnSprite = {"icons/icon_sound_on.svg"};
    sound._soundOffSprite = {"icons/icon_sound_off.svg"};
    button.onClick = press(sound, &SoundButton::OnSoundBtnClick);
    parts::label(card, "SoundLabel", "Sound", {x, kSwitchLabelY}, {220, 56}, kSwitchLabelFontSize, true,
                 kSoftText);
    return button;
}

// Stands at x = 130, mirroring the sound switch at -130. The captions are 240 and 220 wide, so
// they end at 10 and -20 and leave 30 units between them; longer captions have little room to
// grow.
void addNotificationSwitch(SceneObject& card) {
    auto& button =
        parts::roundButton(card, "NotificationButton", "icon_bell_on", {kSwitchX, kSwitchY}, kSwitchSize, {});
    auto& reminders = button.sceneObject().addComponent<NotificationButton>();
    reminders.notificationIcon = switchIcon(button);
    reminders.notificationOn = {"icons/icon_bell_on.svg"};
    reminders.notificationOff = {"icons/icon_bell_off.svg"};
    button.onClick = press(reminders, &NotificationButton::OnNotificationClick);
    parts::label(card, "NotificationLabel", "Reminders", {kSwitchX, kSwitchLabelY}, {240, 56},
                 kSwitchLabelFontSize, true, kSoftText);
}

platform::Text& caption(platform::Button& button) {
    return *button.sceneObject().findChild("Caption")->getComponent<platform::Text>();
}

// The caption's height places the whole group. For the music, captionY 200 puts the track and both
// step buttons at 200 - 50 = 150; for the effects, 74 gives 24.
void addVolumeSlider(SceneObject& card, VolumeSlider::Channel channel, float captionY) {
    const char* name = channel == VolumeSlider::Channel::Music ? "MusicSlider" : "EffectsSlider";
    // Inside this function the local name hides the caption() helper.
    auto& caption = parts::label(card, std::string(name) + "Caption", "", {0, captionY}, {360, 44}, kSliderFontSize,
                                 true, kSoftText);
    const float trackY = captionY - kSliderCaptionGap;
    auto& track = parts::picture(card, name, "ui/track.svg", {0, trackY}, kSliderTrack);
    track.setColor(kSliderEmpty.dark);
    followLook(track.sceneObject(), kSliderEmpty);
    auto& fill = parts::picture(track.sceneObject(), "Fill", "ui/track.svg", {0, 0}, kSliderTrack);
    fill.setColor(kSliderFill.dark);
    // The fill and the knob let presses through to the track beneath them, which is the object
    // that carries the slider.
    fill.setRaycastTarget(false);
    followLook(fill.sceneObject(), kSliderFill);
    // Over the fill, so the filled part keeps the track's edge too.
    addControlEdge(track.sceneObject(), "ui/track_edge.svg");
    auto& knob = parts::picture(track.sceneObject(), "Knob", "ui/knob.svg", {0, 0}, kSliderKnob);
    knob.setRaycastTarget(false);
    // The ring reaches the track like a button; a press on it must not shrink what the
    // pointer is being followed along.
    auto& focusable = track.sceneObject().addComponent<platform::Button>();
    focusable.pressedScale = 1;
    auto& slider = track.sceneObject().addComponent<VolumeSlider>();
    slider.channel = channel;
    slider._fill = fill.sceneObject();
    slider._knob = knob.sceneObject();
    slider._caption = caption;
    // The step buttons' inner edges lie at 222 - 36 = 186 from the centre and the track ends at
    // 160, leaving 26 units on each side.
    parts::roundButton(card, std::string(name) + "Less", "icon_minus", {-kSliderButtonX, trackY}, kSliderButtonSize,
                       press(slider, &VolumeSlider::OnLessClick));
    parts::roundButton(card, std::string(name) + "More", "icon_plus", {kSliderButtonX, trackY}, kSliderButtonSize,
                       press(slider, &VolumeSlider::OnMoreClick));
}

void addLookSwitches(SceneObject& card) {
    struct Entry {
        const char* name;
        LookSwitch::Setting setting;
    };
    const Entry entries[] = {{"ThemeSwitch", LookSwitch::Setting::Theme},
                             {"ContrastSwitch", LookSwitch::Setting::HighContrast},
                             {"MotionSwitch", LookSwitch::Setting::LessMotion},
                             {"PatternsSwitch", LookSwitch::Setting::Patterns}};
    // The four pills are centred at -84, -198, -312 and -426. A fifth would land at -540, past the
    // card's lower edge at -520.
    float y = kChoiceTopY;
    for (const Entry& e : entries) {
        auto& button =
            parts::pillButton(card, e.name, parts::PillStyle::Secondary, "", "", {0, y}, kChoiceWidth, {});
        // The pill is made with an empty text but must still have its "Caption" child, which is
        // looked up here and again for the LookSwitch.
        caption(button).setFontSize(kChoiceFontSize);
        auto& look = button.sceneObject().addComponent<LookSwitch>();
        look.setting = e.setting;
        look._caption = caption(button);
        button.onClick = press(look, &LookSwitch::OnLookBtnClick);
        y -= kChoicePitch;
    }
}

} // namespace

SceneObject& addSettingsPanel(SceneObject& canvas, MainScreen& screen) {
    SceneObject& card =
        parts::picture(canvas, "SettingPanel", "ui/card_tall.svg", MainScreen::kSettingHidden, kSettingSize)
            .sceneObject();
    // At rest the card is at its hidden position, fully transparent and inactive, so showing it
    // means undoing all three.
    card.addComponent<platform::CanvasGroup>().setAlpha(0);
    parts::label(card, "Title", "SETTINGS", kSettingTitlePosition, {420, 70}, kSettingTitleFontSize);
    auto& scope = card.addComponent<platform::FocusScope>();
    // A reminder switch only where the platform can remind; else the sound switch stands alone.
    const bool reminders = platform::Services::notifications().canRemind();
    // With reminders the sound switch moves left to -130, otherwise it is centred at 0. The same
    // flag decides below whether the second switch is added, so the placing and the number of
    // switches agree.
    scope.firstFocus = addSoundSwitch(card, reminders ? -kSwitchX : 0);
    // Open from the entrance until the close starts, when the blocker goes.
    scope.isOpen = [blocker = screen.imgBlocker] { return blocker && blocker->sceneObject().activeSelf(); };
    // Back closes the card as its close button does.
    scope.onBack = press(screen, &MainScreen::OnCloseSettingBtnClick);
    if (reminders) addNotificationSwitch(card);
    addVolumeSlider(card, VolumeSlider::Channel::Music, kSliderTopY);
    addVolumeSlider(card, VolumeSlider::Channel::Effects, kSliderTopY - kSliderPitch);
    addLookSwitches(card);
    parts::roundButton(card, "CloseButton", "icon_close", kCardClosePosition, kCardCloseSize,
                       press(screen, &MainScreen::OnCloseSettingBtnClick));
    card.setActive(false);
    return card;
}

} // namespace scenes::menu
