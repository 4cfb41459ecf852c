/*
 * Forwards each call to the store of whichever engine is current at that moment; nothing is cached
 * here, so a change made through one method is seen by the next.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace platform {

int Prefs::getInt(std::string_view key, int defaultValue) { return Engine::current().store().getInt(key, defaultValue); }
std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return Engine::current().store().getString(key, defaultValue);
}
bool Prefs::hasKey(std::string_view key) { return Engine::current().store().hasKey(key); }
void Prefs::setInt(std::string_view key, int value) { Engine::current().store().setInt(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { Engine::current().store().setString(key, value); }
void Prefs::deleteKey(std::string_view key) { Engine::current().store().deleteKey(key); }
// The reference is to the store's own list, not a copy: recording or clearing a game can
// invalidate references to its elements.
const std::vector<GameRecord>& Prefs::games() { return Engine::current().store().games(); }
void Prefs::recordGame(GameRecord game) { Engine::current().store().recordGame(std::move(game)); }
void Prefs::clearGames() { Engine::current().store().clearGames(); }
bool Prefs::save() { return Engine::current().store().save(); }
// The callback captures nothing and looks the engine up when it runs, so it saves whatever is
// pending by then.
void Prefs::saveAfterFirstFrame() {
    // A failed save keeps its changes for the next one, which the store logs.
    Engine::current().afterFirstFrame([] { Prefs::save(); });
}
std::string Prefs::lastSaveError() { return Engine::current().store().lastSaveError(); }
std::string Prefs::whyNotKept() { return Engine::current().store().whyNotKept(); }

} // namespace platform
