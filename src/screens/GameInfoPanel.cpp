/*
 * Runs the how-to-play panel: showing resets the text to the top and starts the fade, and update
 * then moves it down a little each frame. The player's hand is noticed by comparing the scroll
 * position with the one update last left, so code that moves the text must keep the two in step.
 */
#include "screens/GameInfoPanel.h"

#include "platform/anim/Tweens.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "gameservices/SoundManager.h"

#include <algorithm>

void GameInfoPanel::Show() {
    _open = true;
    sceneObject().setActive(true);
    platform::CanvasGroup* group = _rootCanvasGroup.get();
    if (group) group->setAlpha(0);
    if (platform::ScrollView* scroll = _scrollRect.get()) scroll->setVerticalNormalizedPosition(1);
    _autoScroll = true;
    // Matches the position just set, or the first update would take the reset for the player's
    // doing.
    _lastSet = 1;
    if (group) platform::tween::fade(*group, 1, kFadeSeconds);
}

void GameInfoPanel::Hide() {
    // Cleared before the fade, so keys stop scrolling a panel that is on its way out.
    _open = false;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->BtnClickSfx();
    startRoutine(hideSequence());
}

platform::Routine GameInfoPanel::hideSequence() {
    if (platform::CanvasGroup* group = _rootCanvasGroup.get()) co_await platform::tween::fade(*group, 0, kFadeSeconds);
    sceneObject().setActive(false);
}

void GameInfoPanel::update() {
    platform::ScrollView* scroll = _scrollRect.get();
    if (!scroll) return;
    const float position = scroll->verticalNormalizedPosition();
    // A position the auto-scroll did not leave is the player's: from then on the text stays
    // where the player puts it.
    if (position != _lastSet) _autoScroll = false;
    // Below 0 the content has passed the bottom and is left where it is.
    if (!_autoScroll || _inBackground || position < 0) return;
    // Position runs from 1 at the top to 0 at the bottom; a frame of 0.017 s moves it by 0.001.
    scroll->setVerticalNormalizedPosition(position - platform::Time::deltaTime() / kScrollSeconds);
    // Read back from the view, so a value it adjusted is not mistaken for the player's.
    _lastSet = scroll->verticalNormalizedPosition();
    platform::Application::requestFrame();
}

bool GameInfoPanel::onNavigate(const platform::NavEvent& event) {
    platform::ScrollView* scroll = _scrollRect.get();
    if (!scroll || !_open) return false;
    // A view 400 high pages by 356; a view under 88 still moves by one line.
    const float page = std::max(kLineStep, scroll->viewHeight() - kLineStep);
    float by = 0;
    switch (event.action) {
    case platform::NavAction::Up: by = kLineStep; break;
    case platform::NavAction::Down: by = -kLineStep; break;
    case platform::NavAction::PageUp: by = page; break;
    case platform::NavAction::PageDown: by = -page; break;
    default: return false;
    }
    // Needed here because a scroll at the end of the text may leave the position unchanged.
    _autoScroll = false;
    scroll->scrollBy(by);
    return true;
}

void GameInfoPanel::remapRefs(const platform::RefRemap& remap) {
    remap(_rootCanvasGroup);
    remap(_scrollRect);
}
