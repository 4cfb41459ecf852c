/*
 * Carries the window's rectangle and its two state flags between a placement and six integer
 * preferences, so a value read back goes through the same key it was written under.
 */
#include "app/WindowMemory.h"

#include "platform/store/PreferenceStore.h"
#include "save/PlayerKeys.h"

namespace vornel {
namespace {

int read(const platform::PreferenceStore& store, const PlayerKey& key) { return store.getInt(key, key.intDefault); }

} // namespace

std::optional<platform::WindowPlacement> readWindowPlacement(const platform::PreferenceStore& store) {
    const PlayerKeys& k = PlayerKeys::Instance();
    platform::WindowPlacement p;
    p.rect = {read(store, k.WINDOW_X), read(store, k.WINDOW_Y), read(store, k.WINDOW_WIDTH),
              read(store, k.WINDOW_HEIGHT)};
    // One bad size rejects the whole placement: 1280 by 0 gives none, and the stored position is
    // dropped with it.
    if (p.rect.width <= 0 || p.rect.height <= 0) return std::nullopt;
    // Any value but 0 counts as set, though storing writes 1.
    p.maximized = read(store, k.WINDOW_MAXIMIZED) != 0;
    p.fullScreen = read(store, k.WINDOW_FULL_SCREEN) != 0;
    return p;
}

void storeWindowPlacement(platform::PreferenceStore& store, const platform::WindowPlacement& placement) {
    const PlayerKeys& k = PlayerKeys::Instance();
    store.setInt(k.WINDOW_X, placement.rect.x);
    store.setInt(k.WINDOW_Y, placement.rect.y);
    store.setInt(k.WINDOW_WIDTH, placement.rect.width);
    store.setInt(k.WINDOW_HEIGHT, placement.rect.height);
    store.setInt(k.WINDOW_MAXIMIZED, placement.maximized ? 1 : 0);
    store.setInt(k.WINDOW_FULL_SCREEN, placement.fullScreen ? 1 : 0);
}

} // namespace vornel
