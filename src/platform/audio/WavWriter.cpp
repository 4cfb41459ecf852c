/*
 * Turns a clip's 16-bit samples into a complete WAVE image in memory, then writes that to disk in
 * one call. writeWav turns away clips the header could not describe, and encode relies on that,
 * since it narrows the sizes and the rate without checking again.
 */
#include "platform/audio/WavWriter.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform::audio {
namespace {

void put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// WAVE is little-endian whatever the machine, so every field is written byte by byte.
std::vector<char> encode(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE tag, 24 of fmt chunk and 8 of data header,
    // then the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second: stereo at 48000 gives 48000 * 2 * 2 = 192000.
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t sample : clip.samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& path) {
    // The samples must make whole frames, and the cap on their number keeps 36 + dataBytes within
    // 32 bits.
    if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0 ||
        clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0 ||
        clip.samples.size() > 0x7FFFFFF0u / 2) {
        logLine("wav: clip '" + clip.name + "' has no usable format, not written");
        return false;
    }
    const std::vector<char> bytes = encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, which flushes, so a failed open, write or flush ends here.
    if (!file) {
        logLine("wav: could not write " + path.string());
        return false;
    }
    return true;
}

} // namespace platform::audio
