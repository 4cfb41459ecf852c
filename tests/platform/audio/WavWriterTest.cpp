/*
 * Writes clips to a temporary folder and reads the files back as raw bytes, checking the header
 * field by field and the samples one by one. The fixture captures log lines in memory, so a test
 * can also tell a quiet success from a refusal that was reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/WavWriter.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace platform::audio {
namespace {

std::vector<unsigned char> readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads to the end of the stream; a file that cannot be opened yields an empty vector, which
    // the size check in the test then catches.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    // The top byte is made unsigned before the shift, since 128 or more shifted by 24 does not fit
    // a signed int. Indices are unchecked, so callers confirm the size first.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = setLogSink([this](std::string_view line) { _log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink installed in SetUp captures this fixture, so it must be replaced before the
        // fixture is destroyed.
        setLogSink(_previous);
    }

    testsupport::TempFolder _folder;
    // Bound to the folder's own path, so it must stay declared after _folder, because members are
    // initialised in declaration order.
    const std::filesystem::path& _dir = _folder.path();
    std::vector<std::string> _log;
    LogSink _previous;
};

TEST_F(WavWriterTest, WritesAPcmHeaderAndLittleEndianSamples) {
    AudioClip clip;
    clip.name = "tone";
    clip.samples = {0, 1, -1, 32767, -32768, 256};
    const auto path = _dir / "tone.wav";
    ASSERT_TRUE(writeWav(clip, path));
    const std::vector<unsigned char> b = readAll(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight leading bytes: 56 bytes of file minus 8 is 48.
    EXPECT_EQ(le32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1u);     // integer PCM
    EXPECT_EQ(le16(b, 22), 2u);     // channels
    EXPECT_EQ(le32(b, 24), 44100u); // frames per second
    EXPECT_EQ(le32(b, 28), 44100u * 4);
    EXPECT_EQ(le16(b, 32), 4u);     // bytes per frame
    EXPECT_EQ(le16(b, 34), 16u);    // bits per sample
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le32(b, 40), 12u);
    const std::vector<std::int16_t> expected{0, 1, -1, 32767, -32768, 256};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(le16(b, 44 + 2 * i)), expected[i]) << i;
    EXPECT_TRUE(_log.empty());
}

TEST_F(WavWriterTest, RefusesUnusableClipsAndUnwritablePathsWithALogLine) {
    AudioClip odd;
    odd.samples = {1, 2, 3}; // half a stereo frame too many
    EXPECT_FALSE(writeWav(odd, _dir / "odd.wav"));
    AudioClip noChannels;
    noChannels.channels = 0;
    EXPECT_FALSE(writeWav(noChannels, _dir / "none.wav"));
    // The parent folders do not exist, and the writer is expected to fail rather than create them.
    EXPECT_FALSE(writeWav(AudioClip{}, _dir / "missing" / "dir" / "x.wav"));
    EXPECT_EQ(_log.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(_dir / "odd.wav"));
}

} // namespace
} // namespace platform::audio
