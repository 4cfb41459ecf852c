/*
 * Shows a score list or a single message for the desktop games service, which gets this object as
 * its presenter in awake. showScores and showMessage fill the labels and then go through open,
 * which chooses what is visible and notes the current scene. A tap, the back key or a change of
 * scene seen by update leads to Close.
 */
#include "screens/LeaderboardOverlay.h"

#include "platform/core/Changes.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace {

void setLabel(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* t = label.get()) t->setText(std::move(text));
}

void showLabel(const platform::Ref<platform::Text>& label, bool shown) {
    if (platform::Text* t = label.get()) t->sceneObject().setActive(shown);
}

} // namespace

void LeaderboardOverlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    // A second copy leaves here before it touches the service, so the first one's registration
    // stays. Its _service remains null, which makes its onDestroy leave that registration alone as
    // well.
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    // The cast gives null when another kind of games service is installed; the overlay is then not
    // registered with it.
    _service = dynamic_cast<platform::DesktopGamesService*>(&platform::Services::gamesService());
    if (_service) _service->setPresenter(this);
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
}

// The old pointer is only compared, not followed, until the installed service proves to be the
// same one.
void LeaderboardOverlay::onDestroy() {
    // Only while that service is still the installed one: a replaced service is gone.
    if (_service &&
        dynamic_cast<platform::DesktopGamesService*>(&platform::Services::gamesService()) == _service)
        _service->setPresenter(nullptr);
    _service = nullptr;
}

void LeaderboardOverlay::remapRefs(const platform::RefRemap& remap) {
    remap(_panel);
    remap(_title);
    remap(_message);
    for (auto& row : _scoreRows)
        remap(row);
    for (auto& row : _dateRows)
        remap(row);
}

void LeaderboardOverlay::update() {
    // The list belongs to the screen it was asked from; the next scene starts without it.
    if (IsOpen() && platform::SceneManager::activeSceneName() != _openedOverScene) Close();
}

bool LeaderboardOverlay::closeOnBackKey() {
    LeaderboardOverlay* overlay = Instance.get();
    if (!overlay || !overlay->IsOpen()) return false;
    overlay->Close();
    return true;
}

bool LeaderboardOverlay::IsOpen() const {
    const platform::SceneObject* panel = _panel.get();
    return panel && panel->activeSelf();
}

void LeaderboardOverlay::Close() {
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
    platform::markChanged();
}

std::string LeaderboardOverlay::dateText(const platform::DateTime& when) {
    // Relies on toText beginning with the day in ten characters; what follows is cut off.
    return when.toText().substr(0, 10);
}

// Every row is written, so a shorter list wipes what a longer one left behind. Three scores fill
// the first three rows as 1 to 3 and blank the other seven; entries past kRows are ignored.
void LeaderboardOverlay::showScores(std::vector<platform::ScoreEntry> topTen) {
    for (std::size_t i = 0; i < kRows; ++i) {
        const bool filled = i < topTen.size();
        setLabel(_scoreRows[i],
                 filled ? std::to_string(i + 1) + ".  " + std::to_string(topTen[i].score) : "");
        setLabel(_dateRows[i], filled ? dateText(topTen[i].when) : "");
    }
    open(true);
}

void LeaderboardOverlay::showMessage(std::string message) {
    setLabel(_message, std::move(message));
    open(false);
}

// The rows and the message share the card, so showing one hides the other.
void LeaderboardOverlay::open(bool listMode) {
    setLabel(_title, "Leaderboard");
    showLabel(_message, !listMode);
    for (std::size_t i = 0; i < kRows; ++i) {
        showLabel(_scoreRows[i], listMode);
        showLabel(_dateRows[i], listMode);
    }
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(true);
    // update compares this name with the active scene and closes on a difference, which is needed
    // because the object itself survives loads.
    _openedOverScene = platform::SceneManager::activeSceneName();
    platform::markChanged();
}

// The position is not read, so a tap on the card closes it too.
void LeaderboardOverlay::onPointerClick(platform::PointerEventData&) {
    Close();
}
