#pragma once
// Writes an AudioClip as a 16-bit PCM RIFF/WAVE file, for listening to synthesized
// sounds outside the game. Any thread; the caller owns the path.
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace platform::audio {

// False (and a log line) when the clip's format is unusable or the file cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& path);

} // namespace platform::audio
