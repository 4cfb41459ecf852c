#pragma once
// FirstFramePicturesKept: the pictures of the last start's first frame, kept in the store
// (PlayerKeys::FIRST_FRAME_PICTURES), started on workers before the window opens when it
// opens at the size they were drawn for (a kept window, neither maximised nor full
// screen), and kept again after this start's first frame. Main thread.
#include "platform/backend/WindowPlacement.h"

#include <optional>

namespace platform {
class PreferenceStore;
namespace sdl {
class PicturePrefetch;
class SdlRenderer;
} // namespace sdl
} // namespace platform

namespace vornel {

void startKeptFirstFramePictures(const platform::PreferenceStore& store,
                                 const std::optional<platform::WindowPlacement>& placement,
                                 platform::sdl::PicturePrefetch& prefetch);
// Sets the key; it lands with the next save.
void keepFirstFramePictures(platform::PreferenceStore& store, platform::sdl::SdlRenderer& renderer);

} // namespace vornel
