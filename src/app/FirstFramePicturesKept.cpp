/*
 * Carries the first frame's pictures from one start to the next through a single text in the
 * store: one function reads it and starts the pictures early, the other overwrites it with what
 * this start drew.
 */
#include "app/FirstFramePicturesKept.h"

#include "platform/backend/sdl/FirstFramePictures.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/drawing/AssetFolder.h"
#include "platform/store/PreferenceStore.h"
#include "save/PlayerKeys.h"

namespace vornel {

void startKeptFirstFramePictures(const platform::PreferenceStore& store,
                                 const std::optional<platform::WindowPlacement>& placement,
                                 platform::sdl::PicturePrefetch& prefetch) {
    if (!placement || placement->maximized || placement->fullScreen) return;
    const std::optional<platform::sdl::FirstFramePictures> kept =
        platform::sdl::readFirstFramePictures(store.getString(PlayerKeys::Instance().FIRST_FRAME_PICTURES));
    // A text that does not read, or one kept for another size, starts nothing: pictures kept for
    // 800 by 600 are left alone when the window is to open 1024 wide.
    if (!kept || kept->windowWidth != placement->rect.width || kept->windowHeight != placement->rect.height) return;
    // The folder the renderer reads its pictures from when it is given none.
    const std::filesystem::path assets = platform::drawing::searchOwnAssetFolder().found;
    if (!assets.empty()) platform::sdl::startFirstFramePictures(*kept, assets, prefetch);
}

void keepFirstFramePictures(platform::PreferenceStore& store, platform::sdl::SdlRenderer& renderer) {
    const platform::sdl::FirstFramePictures drawn = renderer.takeFirstFramePictures();
    store.setString(PlayerKeys::Instance().FIRST_FRAME_PICTURES, platform::sdl::describeFirstFramePictures(drawn));
}

} // namespace vornel
