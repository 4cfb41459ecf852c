// The mixer as the audio callback drives it: blocks of frames pulled one after another,
// with the main thread's commands taken at the start of each block and heard once they have
// passed the limiter's look-ahead.
#include "platform/audio/Mixer.h"

#include "platform/audio/HalfRate.h"
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 44100;

// A stereo clip whose left channel counts up from `first` and whose right is its negative.
AudioClip ramp(int frames, int first, int rate = kRate) {
    AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = rate;
    for (int i = 0; i < frames; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(first + i));
        clip.samples.push_back(static_cast<std::int16_t>(-(first + i)));
    }
    return clip;
}

std::vector<std::int16_t> pull(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 1234);
    mixer.mix(out.data(), frames);
    return out;
}

// The next `frames` frames once what was just asked has come through the look-ahead.
std::vector<std::int16_t> heard(Mixer& mixer, std::size_t frames) {
    const std::vector<std::int16_t> all = pull(mixer, Mixer::kLatencyFrames + frames);
    return {all.end() - static_cast<std::ptrdiff_t>(frames * 2), all.end()};
}

std::vector<int> left(const std::vector<std::int16_t>& mix) {
    std::vector<int> out;
    for (std::size_t i = 0; i < mix.size(); i += 2) out.push_back(mix[i]);
    return out;
}

TEST(Mixer, SilenceWhenNothingPlays) {
    Mixer mixer(kRate);
    for (std::int16_t x : pull(mixer, 300)) EXPECT_EQ(x, 0);
}

TEST(Mixer, AOneShotPlaysOnceAtItsVolumeAcrossBlocksThenFreesItsVoice) {
    const AudioClip clip = ramp(5, 100);
    Mixer mixer(kRate);
    ASSERT_TRUE(mixer.playOneShot(&clip, 0.5f));
    const auto first = heard(mixer, 3), second = pull(mixer, 4);
    EXPECT_EQ(left(first), (std::vector<int>{50, 51, 51}));
    EXPECT_EQ(first[1], -50);
    EXPECT_EQ(left(second), (std::vector<int>{52, 52, 0, 0}));
    // Its voice is free again: the whole pool takes new one-shots.
    for (int i = 0; i < Mixer::kOneShotVoices; ++i) ASSERT_TRUE(mixer.playOneShot(&clip, 1.0f));
    EXPECT_EQ(heard(mixer, 1)[0], 100 * Mixer::kOneShotVoices);
}

TEST(Mixer, TheMixIsRoundedToTheNearestSampleHalvesAwayFromZero) {
    AudioClip clip = ramp(0, 0);
    clip.samples = {1, -1, 3, -3, 2, -2, 7, -7};
    Mixer mixer(kRate);
    ASSERT_TRUE(mixer.playOneShot(&clip, 0.5f));
    EXPECT_EQ(heard(mixer, 4), (std::vector<std::int16_t>{1, -1, 2, -2, 1, -1, 4, -4}));
}

TEST(Mixer, OverlappingOneShotsAddUpAndATooLoudSumIsLimitedNotClampedOrWrapped) {
    const AudioClip loud = ramp(2, 30000), soft = ramp(2, 10);
    Mixer mixer(kRate);
    mixer.playOneShot(&soft, 1.0f);
    mixer.playOneShot(&soft, 1.0f);
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{20, 22}));
    mixer.playOneShot(&loud, 1.0f);
    mixer.playOneShot(&loud, 1.0f);
    const auto limited = heard(mixer, 1);
    EXPECT_GT(limited[0], 30000);
    EXPECT_LE(limited[0], Limiter::kCeiling);
    EXPECT_LT(limited[1], -30000);
    EXPECT_GE(limited[1], -Limiter::kCeiling);
}

TEST(Mixer, AOneShotBeyondThePoolIsNotHeardAndCutsNothingShort) {
    const AudioClip clip = ramp(4, 1);
    Mixer mixer(kRate);
    for (int i = 0; i < Mixer::kOneShotVoices + 3; ++i) mixer.playOneShot(&clip, 1.0f);
    EXPECT_EQ(left(heard(mixer, 4)), (std::vector<int>{28, 56, 84, 112}));
}

TEST(Mixer, ALoopRunsRoundChangesVolumeWhilePlayingAndStops) {
    const AudioClip clip = ramp(3, 10);
    Mixer mixer(kRate);
    ASSERT_TRUE(mixer.playLoop(1, &clip, 1.0f));
    EXPECT_EQ(left(heard(mixer, 7)), (std::vector<int>{10, 11, 12, 10, 11, 12, 10}));
    mixer.setLoopVolume(1, 0.0f);
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{0, 0}));
    mixer.setLoopVolume(1, 1.0f);
    // Silenced, it went on: heard again from where it has got to, the frames played so far.
    const std::size_t played = 7 + 2 * Mixer::kLatencyFrames + 2;
    const auto loopAt = [](std::size_t frame) { return 10 + static_cast<int>(frame % 3); };
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{loopAt(played), loopAt(played + 1)}));
    mixer.stopLoop(1);
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{0, 0}));
}

TEST(Mixer, PlayingALoopSlotAgainReplacesItsClipFromTheStart) {
    const AudioClip first = ramp(4, 10), second = ramp(4, 500);
    Mixer mixer(kRate);
    mixer.playLoop(0, &first, 1.0f);
    heard(mixer, 2);
    mixer.playLoop(0, &second, 1.0f);
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{500, 501}));
}

TEST(Mixer, AHalfRateClipIsDoubledWithTheSynthsInterpolationAndItsLoopSeamWraps) {
    const AudioClip clip = ramp(4, 0, kRate / 2); // frames 0 1 2 3
    Mixer mixer(kRate);
    mixer.playLoop(0, &clip, 1.0f);
    const std::vector<int> out = left(heard(mixer, 10));
    const auto mid = [](float a, float b, float c, float d) {
        return static_cast<int>(std::lround(halfwayBetween(a, b, c, d)));
    };
    EXPECT_EQ(out, (std::vector<int>{0, mid(3, 0, 1, 2), 1, mid(0, 1, 2, 3), 2, mid(1, 2, 3, 0), 3, mid(2, 3, 0, 1),
                                     0, mid(3, 0, 1, 2)}));
}

TEST(Mixer, OtherRatesAndMonoClipsAreStillHeardAtTheirPitch) {
    AudioClip mono;
    mono.sampleRate = kRate / 4;
    mono.channels = 1;
    mono.samples = {0, 400, 800};
    Mixer mixer(kRate);
    mixer.playOneShot(&mono, 1.0f);
    const auto out = heard(mixer, 13);
    EXPECT_EQ(left(out), (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 600, 400, 200, 0}));
    EXPECT_EQ(out[2 * 5 + 1], 500) << "both sides";
}

// A stream whose left channel counts up from `first` and whose right is its negative.
class CountingStream : public AudioStream {
public:
    CountingStream(int first, int rate) : _next(first), _rate(rate) {}
    int sampleRate() const override { return _rate; }
    std::unique_ptr<AudioStream> copy() const override { return std::make_unique<CountingStream>(*this); }
    void read(std::int16_t* out, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i, ++_next) {
            out[2 * i] = static_cast<std::int16_t>(_next);
            out[2 * i + 1] = static_cast<std::int16_t>(-_next);
        }
    }

private:
    int _next, _rate;
};

TEST(Mixer, AStreamPlaysInALoopSlotFromSilenceDoubledAtHalfRateUntilStoppedOrReplaced) {
    CountingStream stream(100, kRate / 2);
    const AudioClip clip = ramp(3, 7);
    Mixer mixer(kRate);
    ASSERT_TRUE(mixer.playLoop(2, &stream, 1.0f));
    const auto mid = [](float a, float b, float c, float d) {
        return static_cast<int>(std::lround(halfwayBetween(a, b, c, d)));
    };
    // Before its first frame there was silence; it runs on for as long as it plays.
    const auto out = heard(mixer, 3000);
    const std::vector<int> played = left(out);
    EXPECT_EQ(std::vector(played.begin(), played.begin() + 6),
              (std::vector<int>{100, mid(0, 100, 101, 102), 101, mid(100, 101, 102, 103), 102, mid(101, 102, 103, 104)}));
    EXPECT_EQ(out[2 * 2998], 100 + 1499);
    EXPECT_EQ(out[2 * 2998 + 1], -(100 + 1499));
    EXPECT_FALSE(mixer.taken(mixer.lastSent() + 1)) << "nothing sent after it is taken";
    EXPECT_TRUE(mixer.taken(mixer.lastSent()));

    ASSERT_TRUE(mixer.playLoop(2, &clip, 1.0f));
    EXPECT_FALSE(mixer.taken(mixer.lastSent())) << "the stream may still be read until the next block";
    EXPECT_EQ(left(heard(mixer, 4)), (std::vector<int>{7, 8, 9, 7}));
    EXPECT_TRUE(mixer.taken(mixer.lastSent()));
    ASSERT_TRUE(mixer.playLoop(2, &stream, 0.5f));
    mixer.stopLoop(2);
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{0, 0}));
}

// A half-rate stream of uneven frames (left, right = -left / 2), held whole for the check.
class FramesStream : public AudioStream {
public:
    explicit FramesStream(std::vector<int> frames) : _frames(std::move(frames)) {}
    int sampleRate() const override { return kRate / 2; }
    std::unique_ptr<AudioStream> copy() const override { return std::make_unique<FramesStream>(*this); }
    void read(std::int16_t* out, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i, ++_at) {
            const int x = _at < _frames.size() ? _frames[_at] : 0;
            out[2 * i] = static_cast<std::int16_t>(x);
            out[2 * i + 1] = static_cast<std::int16_t>(-x / 2);
        }
    }

private:
    std::vector<int> _frames;
    std::size_t _at = 0;
};

// Every frame of a half-rate stream is the stored one or the cubic halfway between, however
// the device cuts the mix into blocks: odd or even, shorter or longer than the mixer's runs.
TEST(Mixer, AHalfRateStreamIsDoubledTheSameHoweverTheMixIsCut) {
    std::vector<int> stored;
    for (int k = 0; k < 1500; ++k) stored.push_back((k * 7919) % 2001 - 1000);
    // Channel c of stored frame k: silence before the first.
    const auto s = [&stored](std::int64_t k, int c) {
        const int x = k < 0 ? 0 : stored[static_cast<std::size_t>(k)];
        return static_cast<float>(c == 0 ? x : -x / 2);
    };
    for (const std::vector<std::size_t>& cuts : {std::vector<std::size_t>{2900}, {1, 2, 3, 255, 256, 257, 1000},
                                                 {511, 1}, {77}}) {
        SCOPED_TRACE(cuts.size() == 1 ? "blocks of " + std::to_string(cuts[0]) : "uneven blocks");
        FramesStream stream(stored);
        Mixer mixer(kRate);
        ASSERT_TRUE(mixer.playLoop(0, &stream, 1.0f));
        std::vector<std::int16_t> out;
        for (std::size_t i = 0; out.size() < 2 * (2900 + Mixer::kLatencyFrames); ++i) {
            const auto block = pull(mixer, cuts[i % cuts.size()]);
            out.insert(out.end(), block.begin(), block.end());
        }
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * Mixer::kLatencyFrames));
        for (std::size_t f = 0; f < 2900; ++f)
            for (int c = 0; c < 2; ++c) {
                const auto k = static_cast<std::int64_t>(f / 2);
                const float expected =
                    f % 2 == 0 ? s(k, c) : halfwayBetween(s(k - 1, c), s(k, c), s(k + 1, c), s(k + 2, c));
                ASSERT_EQ(out[2 * f + static_cast<std::size_t>(c)], static_cast<int>(std::lround(expected)))
                    << "frame " << f << " channel " << c;
            }
    }
}

// The mixer pulled by a thread as SDL's audio thread pulls it, the device's buffer at a
// time and then the time that lasts, while this thread asks for an effect at
// moments that fall all over the period. Where each is heard is found in what was mixed and
// set against the frame the sound card played when it was asked, on the mixer's own count.
TEST(Mixer, AnEffectAskedAtAnyMomentIsHeardWithin25msOfItsCause) {
    constexpr std::size_t kDeviceFrames = sdl::SdlAudioDevice::kBufferFrames;
    constexpr std::size_t kWithin25ms = kRate * 25 / 1000;
    static_assert(sdl::SdlAudioDevice::kRate == kRate);
    const AudioClip click = ramp(32, 20000);
    Mixer mixer(kRate);
    std::vector<std::int16_t> mixed;
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<std::int16_t> block(2 * kDeviceFrames);
        while (!done) {
            mixer.mix(block.data(), kDeviceFrames);
            mixed.insert(mixed.end(), block.begin(), block.end());
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 * kDeviceFrames / kRate));
        }
    });
    std::vector<std::optional<std::uint64_t>> causes;
    for (int i = 0; i < 14; ++i) {
        // Never two in one period, and each at another point of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + (i * 7) % 23));
        const std::uint64_t heard = mixer.heardFrame();
        ASSERT_TRUE(mixer.playOneShot(&click, 1.0f));
        // A block begun or handed over meanwhile leaves the moment unknown: not counted.
        causes.push_back(mixer.heardFrame() == heard ? std::optional(heard) : std::nullopt);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    done = true;
    device.join();

    std::vector<std::uint64_t> onsets;
    for (std::size_t f = 0; f < mixed.size() / 2; ++f)
        if (mixed[2 * f] != 0 && (f == 0 || mixed[2 * f - 2] == 0)) onsets.push_back(f);
    ASSERT_EQ(onsets.size(), causes.size()) << "each effect heard once";
    int judged = 0;
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (!causes[i]) continue;
        ++judged;
        EXPECT_GE(onsets[i], *causes[i] + Mixer::kLatencyFrames) << i;
        EXPECT_LE(onsets[i] - *causes[i], kWithin25ms) << "effect " << i << " heard "
                                                        << (onsets[i] - *causes[i]) << " frames after its cause";
    }
    EXPECT_GT(judged, 0);
}

TEST(Mixer, CommandsThatCannotBeTakenAreRefusedNotLost) {
    const AudioClip clip = ramp(2, 1), empty = ramp(0, 0);
    Mixer mixer(kRate);
    EXPECT_FALSE(mixer.playOneShot(nullptr, 1.0f));
    EXPECT_FALSE(mixer.playOneShot(&empty, 1.0f));
    EXPECT_FALSE(mixer.playLoop(Mixer::kLoopSlots, &clip, 1.0f));
    EXPECT_FALSE(mixer.stopLoop(-1));
    // With no block mixed, the queue fills up; then every command is refused.
    int accepted = 0;
    while (mixer.setLoopVolume(0, 1.0f)) ++accepted;
    EXPECT_GT(accepted, 0);
    EXPECT_FALSE(mixer.playLoop(0, &clip, 1.0f));
    pull(mixer, 1);
    EXPECT_TRUE(mixer.playLoop(0, &clip, 1.0f));
    EXPECT_EQ(left(heard(mixer, 2)), (std::vector<int>{1, 2}));
}

} // namespace
} // namespace platform::audio
