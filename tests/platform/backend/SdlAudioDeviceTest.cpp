// The audio device over SDL's disk driver, which writes what the callback mixed to a file
// at the pace of a real sound card, so the test hears what a player would.
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform::sdl {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        _driver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    void TearDown() override {
        if (_driver.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", _driver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // What the device wrote, as interleaved 16-bit frames.
    std::vector<std::int16_t> written() const {
        std::ifstream in(_file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    static audio::AudioClipPtr rampClip(int frames, int rate) {
        auto clip = std::make_shared<audio::AudioClip>();
        clip->name = "ramp";
        clip->sampleRate = rate;
        for (int i = 0; i < frames; ++i) {
            clip->samples.push_back(static_cast<std::int16_t>(1000 + i));
            clip->samples.push_back(static_cast<std::int16_t>(-1000 - i));
        }
        return clip;
    }

    static void playFor(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

    // SDL's audio threads of this process, by the names SDL gives them.
    static int audioThreads() {
        int count = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            count += name.rfind("SDLAudio", 0) == 0;
        }
        return count;
    }

    // Waits a while for SDL's audio thread, which names itself once it runs; the count then.
    static int audioThreadsOnceStarted() {
        for (int tries = 0; tries < 300 && audioThreads() == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return audioThreads();
    }

    // Waits a while for SDL's audio thread to end (a paused device closes on a thread of its
    // own, which waits for SDL's thread to wake); the count then.
    static int audioThreadsOnceEnded() {
        for (int tries = 0; tries < 300 && audioThreads() > 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return audioThreads();
    }

    // The last frame of the ramp that reached the file (its left sample), or 0.
    static int lastRampValue(const std::vector<std::int16_t>& out) {
        for (std::size_t i = out.size(); i >= 2; i -= 2)
            if (out[i - 2] != 0) return out[i - 2];
        return 0;
    }

    testsupport::TempFolder _folder;
    const std::filesystem::path _file = _folder.path() / "sound-card.raw";
    std::string _driver;
};

TEST_F(SdlAudioDeviceTest, AOneShotReachesTheSoundCardWholeInOrderAtItsVolume) {
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.available()) << SDL_GetError();
        device.playOneShot(0, rampClip(3000, 44100), 0.5f);
        playFor(std::chrono::milliseconds(300));
    }
    const std::vector<std::int16_t> out = written();
    const auto first = std::find(out.begin(), out.end(), std::int16_t{500});
    ASSERT_NE(first, out.end()) << "nothing of the clip was written in " << out.size() << " samples";
    const auto start = static_cast<std::size_t>(first - out.begin());
    ASSERT_EQ(start % 2, 0u);
    ASSERT_GE(out.size(), start + 6000);
    for (int i = 0; i < 3000; i += 7) {
        const auto at = start + 2 * static_cast<std::size_t>(i);
        ASSERT_NEAR(out[at], (1000 + i) / 2.0, 0.5) << "frame " << i;
        ASSERT_NEAR(out[at + 1], -(1000 + i) / 2.0, 0.5) << "frame " << i;
    }
}

TEST_F(SdlAudioDeviceTest, AHalfRateLoopPlaysAtItsPitchUntilStopped) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.available()) << SDL_GetError();
    device.playLoop(7, rampClip(2000, 22050), 1.0f);
    EXPECT_TRUE(device.isPlaying(7));
    playFor(std::chrono::milliseconds(200));
    device.stop(7);
    EXPECT_FALSE(device.isPlaying(7));
    playFor(std::chrono::milliseconds(100));
    const std::vector<std::int16_t> out = written();
    const auto first = std::find(out.begin(), out.end(), std::int16_t{1000});
    ASSERT_NE(first, out.end());
    const auto start = static_cast<std::size_t>(first - out.begin());
    ASSERT_GE(out.size(), start + 8000);
    // Every other output frame is a stored frame: the clip takes twice as many frames.
    for (std::size_t i = 0; i < 2000; i += 9) EXPECT_EQ(out[start + 4 * i], 1000 + static_cast<int>(i)) << i;
    // Stopped, the rest is silence.
    EXPECT_EQ(out.back(), 0);
}

// A minimised game costs nothing: no audio thread wakes to play silence, and the music
// goes on from where it stood once the game is back.
TEST_F(SdlAudioDeviceTest, PausedItRunsNoThreadAndTheLoopGoesOnWhereItStoodWhenBack) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.available()) << SDL_GetError();
    device.playLoop(3, rampClip(30000, 44100), 1.0f);
    playFor(std::chrono::milliseconds(150));
    EXPECT_EQ(audioThreadsOnceStarted(), 1);

    device.setPaused(true);
    EXPECT_EQ(audioThreadsOnceEnded(), 0);
    EXPECT_TRUE(device.available());
    EXPECT_TRUE(device.isPlaying(3));
    const std::vector<std::int16_t> before = written();
    playFor(std::chrono::milliseconds(150));
    EXPECT_EQ(written().size(), before.size()) << "something was played while paused";
    const int stoodAt = lastRampValue(before);
    ASSERT_GT(stoodAt, 1000);

    device.setPaused(false); // the disk driver starts its file again
    playFor(std::chrono::milliseconds(100));
    EXPECT_EQ(audioThreadsOnceStarted(), 1);
    device.setPaused(true);
    const std::vector<std::int16_t> after = written();
    // A device just opened plays silence until it is started, and a loaded machine may
    // write some of it: the loop's frames begin at the first sound.
    const auto sound = std::find_if(after.begin(), after.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(sound, after.end()) << "nothing was played once the device was back";
    const auto start = static_cast<std::size_t>(sound - after.begin());
    ASSERT_EQ(start % 2, 0u);
    ASSERT_GE(after.size(), start + 4);
    // On from where it stood (at most the one buffer SDL mixed but never wrote is skipped),
    // not from the start of the loop.
    EXPECT_GT(after[start], stoodAt);
    EXPECT_LE(after[start], stoodAt + 1 + 1024);
    EXPECT_EQ(after[start + 2], after[start] + 1);
}

// A stream whose left channel counts up from 1000 (the right its negative), which counts
// how many of it are alive.
class CountingStream : public audio::AudioStream {
public:
    static inline std::atomic<int> alive{0};
    CountingStream() { ++alive; }
    CountingStream(const CountingStream& other) : audio::AudioStream(), _next(other._next) { ++alive; }
    ~CountingStream() override { --alive; }
    int sampleRate() const override { return 44100; }
    std::unique_ptr<audio::AudioStream> copy() const override { return std::make_unique<CountingStream>(*this); }
    void read(std::int16_t* out, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i, ++_next) {
            out[2 * i] = static_cast<std::int16_t>(1000 + _next % 20000);
            out[2 * i + 1] = static_cast<std::int16_t>(-1000 - _next % 20000);
        }
    }

private:
    int _next = 0;
};

// Music made as it plays: each play reads a fresh copy of the clip's stream from its first
// frame, and a copy no longer played is freed, not kept for the rest of the run.
TEST_F(SdlAudioDeviceTest, AStreamedLoopPlaysFromAFreshCopyEachTimeAndOldCopiesAreFreed) {
    auto clip = std::make_shared<audio::AudioClip>();
    clip->name = "music";
    clip->stream = std::make_shared<CountingStream>();
    clip->streamFrames = 20000;
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.available()) << SDL_GetError();
        for (int play = 0; play < 4; ++play) {
            device.playLoop(5, clip, 1.0f);
            EXPECT_TRUE(device.isPlaying(5));
            playFor(std::chrono::milliseconds(120));
            EXPECT_LE(CountingStream::alive, 3) << "the clip's, the one playing and at most one on its way out";
        }
        device.stop(5);
        EXPECT_FALSE(device.isPlaying(5));
        playFor(std::chrono::milliseconds(100));
    }
    // The device closes on a thread of its own, which lets the copies go once SDL's audio
    // thread has ended.
    for (int tries = 0; tries < 300 && CountingStream::alive > 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(CountingStream::alive, 1) << "only the clip's own stream is left";
    const std::vector<std::int16_t> out = written();
    // Each play starts again at the stream's first frame and runs on frame after frame.
    int starts = 0;
    for (std::size_t i = 0; i + 2 < out.size(); i += 2) {
        if (out[i] != 1000) continue;
        ++starts;
        EXPECT_EQ(out[i + 1], -1000);
        EXPECT_EQ(out[i + 2], 1001);
    }
    EXPECT_EQ(starts, 4);
}

TEST_F(SdlAudioDeviceTest, WithoutASoundCardEveryCallIsAcceptedAndNothingPlays) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_FALSE(device.available());
    device.playOneShot(0, rampClip(10, 44100), 1.0f);
    device.playLoop(1, rampClip(10, 44100), 1.0f);
    device.setLoopVolume(1, 0.2f);
    EXPECT_FALSE(device.isPlaying(1));
    device.stop(1);
}

} // namespace
} // namespace platform::sdl
