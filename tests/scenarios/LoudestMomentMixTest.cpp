// The loudest moment of play, as the sound card receives it: the real game clears two lines
// with its last tray piece on a machine that draws a frame every 20 ms, so the new pieces'
// chime follows the line sound one frame later, over the game's music at its peak. What
// the scene asked the device to play (clips, volumes, times) goes through the mixer frame
// for frame; no sample may reach full scale, and the moment must stay as loud as the sounds
// add up to.
#include "board/Block.h"
#include "platform/audio/HalfRate.h"
#include "platform/audio/Mixer.h"
#include "scenarios/GameFixture.h"
#include "sounds/GameSounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using namespace platform;
using audio::AudioClip;
using audio::AudioClipPtr;

namespace {

constexpr double kFrame20ms = 0.020;
constexpr int kRate = 44100;

struct TimedPlay {
    audio::RecordingAudioDevice::Play play;
    double seconds;
};

double toDb(double ratio) { return 20.0 * std::log10(ratio); }

float sampleOf(const AudioClip& clip, std::size_t frame, int channel) {
    const std::size_t frames = clip.samples.size() / 2;
    return frame < frames ? clip.samples[2 * frame + static_cast<std::size_t>(channel)] : 0.0f;
}

// The music's frame at an output frame, as the mixer plays the loop: frame for frame at
// the output rate, a half-rate loop doubled through the synth's interpolation.
float loopSampleAt(const AudioClip& clip, std::size_t outputFrame, int channel) {
    const std::size_t frames = clip.samples.size() / 2;
    if (clip.sampleRate == kRate) return sampleOf(clip, outputFrame % frames, channel);
    const std::size_t k = (outputFrame / 2) % frames;
    const auto at = [&](std::size_t i) { return sampleOf(clip, (i + frames) % frames, channel); };
    if (outputFrame % 2 == 0) return at(k);
    return audio::halfwayBetween(at(k + frames - 1), at(k), at(k + 1), at(k + 2));
}

// One pass of a loop made as it plays, held as a clip, to be searched for its loudest frame.
AudioClip onePass(const AudioClip& music) {
    if (!music.stream) return music;
    AudioClip pass = music;
    pass.stream = nullptr;
    pass.samples.resize(2 * music.streamFrames);
    music.stream->copy()->read(pass.samples.data(), music.streamFrames);
    return pass;
}

std::size_t loopOutputFrames(const AudioClip& clip) {
    return clip.samples.size() / 2 * (clip.sampleRate == kRate ? 1 : 2);
}

// Root mean square of the loudest 400 ms (the span loudness meters call momentary) of an
// interleaved stereo signal.
double loudestMomentRms(const std::vector<float>& x) {
    const std::size_t window = 2 * static_cast<std::size_t>(0.4 * kRate);
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        if (i >= window) sum -= static_cast<double>(x[i - window]) * x[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(std::min(window, x.size())));
}

float peakOf(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return peak;
}

class LoudestMomentMix : public testsupport::GameFixture {
protected:
    void stepAt20ms(int frames) {
        for (int i = 0; i < frames; ++i) {
            step(1, kFrame20ms);
            _clock += kFrame20ms;
            for (; _stamped < audio.plays().size(); ++_stamped) _timed.push_back({audio.plays()[_stamped], _clock});
        }
    }

    // Waits (in real time: the loops render on a worker) for the music to start.
    const audio::RecordingAudioDevice::Play* music() {
        for (int tries = 0; tries < 12000; ++tries) {
            for (const auto& p : audio.plays())
                if (p.loop && p.sound && p.sound->playable()) return &p;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return nullptr;
    }

    // Drops the piece of slot k where all of it lies on the board; with `clearTwo`, first
    // fills the rest of the row and the column of its reference cell, so it clears both.
    void dropWhole(int k, bool clearTwo) {
        SceneObject* held = piece(k);
        ASSERT_NE(held, nullptr);
        const auto& cells = held->getComponent<Block>()->ObjectDetails.objectBlocksids;
        int row = 0, column = 0;
        for (const auto& c : cells) {
            row = std::max(row, -c.rowID);
            column = std::max(column, -c.columnId);
        }
        BlockManager& board = *BlockManager::Instance;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) board.setCell(r, c, false, {0, 0, 0, 0});
        if (clearTwo) {
            const auto covered = [&](int r, int c) {
                return std::any_of(cells.begin(), cells.end(),
                                   [&](const auto& o) { return row + o.rowID == r && column + o.columnId == c; });
            };
            for (int i = 0; i < 10; ++i) {
                if (!covered(row, i)) board.setCell(row, i, true, {0.9f, 0.2f, 0.2f, 1});
                if (!covered(i, column)) board.setCell(i, column, true, {0.9f, 0.2f, 0.2f, 1});
            }
        }
        testsupport::dragPiece(backend, [this](int frames) { stepAt20ms(frames); }, *held, screenOf(slot(k)),
                               screenOf(cell(row, column)));
    }

    const TimedPlay* firstOneShot(const std::string& prefix) const {
        for (const TimedPlay& t : _timed)
            if (!t.play.loop && t.play.clip.rfind(prefix, 0) == 0) return &t;
        return nullptr;
    }

    std::vector<TimedPlay> _timed;

private:
    double _clock = 0;
    std::size_t _stamped = 0;
};

// Where the effects, added up, peak, and the frame of the music loop that pushes that peak
// furthest the same way: the loudest alignment of the three.
struct Alignment {
    std::size_t effectsPeak = 0, musicFrame = 0;
};

Alignment loudestAlignment(const std::vector<float>& effects, const AudioClip& musicClip, float musicVolume) {
    Alignment a;
    std::size_t at = 0;
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (std::abs(effects[i]) > std::abs(effects[at])) at = i;
    a.effectsPeak = at / 2;
    const int channel = static_cast<int>(at % 2);
    const float sign = effects[at] < 0 ? -1.0f : 1.0f;
    float best = -1e9f;
    for (std::size_t f = 0; f < loopOutputFrames(musicClip); ++f) {
        const float v = sign * loopSampleAt(musicClip, f, channel) * musicVolume;
        if (v > best) best = v, a.musicFrame = f;
    }
    return a;
}

TEST_F(LoudestMomentMix, TwoLinesTheChimeAndTheMusicPeakNeverClipAndStayAsLoud) {
    startGame();
    ASSERT_TRUE(inGame());
    const audio::RecordingAudioDevice::Play* musicPlay = music();
    ASSERT_NE(musicPlay, nullptr) << "the music never started";
    const AudioClipPtr musicSound = musicPlay->sound;
    const AudioClip musicPass = onePass(*musicSound);
    const AudioClip* musicClip = &musicPass;
    ASSERT_TRUE(musicClip->sampleRate == kRate || musicClip->sampleRate * 2 == kRate);
    const float musicVolume = audio.loopVolume(musicPlay->sourceId);
    stepAt20ms(30);
    dropWhole(0, false);
    stepAt20ms(10);
    dropWhole(1, false);
    stepAt20ms(10);
    _timed.clear();
    dropWhole(2, true); // the last piece of the tray: new ones come in
    stepAt20ms(10);

    const TimedPlay* lines = firstOneShot("line_double");
    const TimedPlay* chime = firstOneShot("new_blocks");
    ASSERT_TRUE(lines && chime) << "the clear did not sound two lines and new pieces";
    const double gap = chime->seconds - lines->seconds;
    EXPECT_NEAR(gap, kFrame20ms, 1e-6) << "the chime comes one frame after the line sound";
    const auto gapFrames = static_cast<std::size_t>(std::lround(gap * kRate));

    // Either clip the game draws for two lines, at the volume the scene played it.
    for (const AudioClipPtr& lineClip : sounds::gameSounds().doubleLine) {
        SCOPED_TRACE(lineClip->name);
        const AudioClip& chimeClip = *chime->play.sound;
        const std::size_t frames = std::max(lineClip->samples.size() / 2, gapFrames + chimeClip.samples.size() / 2);
        std::vector<float> effects(2 * frames);
        for (std::size_t f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c)
                effects[2 * f + c] = sampleOf(*lineClip, f, c) * lines->play.volume +
                                     (f >= gapFrames ? sampleOf(chimeClip, f - gapFrames, c) * chime->play.volume : 0);
        const Alignment align = loudestAlignment(effects, *musicClip, musicVolume);
        const std::size_t musicFrames = loopOutputFrames(*musicClip);
        // The effects start this many frames into the music, so the two peaks meet.
        const std::size_t start = (align.musicFrame + musicFrames - align.effectsPeak % musicFrames) % musicFrames;

        // What the sounds add up to, with nothing taken off: the loudness to keep.
        std::vector<float> sum(effects.size());
        for (std::size_t f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c)
                sum[2 * f + c] = effects[2 * f + c] + loopSampleAt(*musicClip, start + f, c) * musicVolume;
        ASSERT_GT(peakOf(sum), 32767.0f) << "this moment is louder than full scale before mixing";

        // The mixer, pulled as the audio callback pulls it, with each sound asked for at its frame.
        // The music as the game plays it: from its stream when it is made as it plays.
        audio::Mixer mixer(kRate);
        std::unique_ptr<audio::AudioStream> musicStream = musicSound->stream ? musicSound->stream->copy() : nullptr;
        ASSERT_TRUE(musicStream ? mixer.playLoop(0, musicStream.get(), musicVolume)
                                : mixer.playLoop(0, musicSound.get(), musicVolume));
        std::vector<std::int16_t> out(2 * (start + frames + audio::Mixer::kLatencyFrames + 1024));
        std::size_t pulled = 0;
        const auto pullTo = [&](std::size_t frame) {
            while (pulled < frame) {
                const std::size_t n = std::min<std::size_t>(1024, frame - pulled);
                mixer.mix(out.data() + 2 * pulled, n);
                pulled += n;
            }
        };
        pullTo(start);
        ASSERT_TRUE(mixer.playOneShot(lineClip.get(), lines->play.volume));
        pullTo(start + gapFrames);
        ASSERT_TRUE(mixer.playOneShot(&chimeClip, chime->play.volume));
        pullTo(out.size() / 2);

        int clamped = 0;
        for (std::int16_t s : out) clamped += s >= 32767 || s <= -32768;
        EXPECT_EQ(clamped, 0) << "samples at full scale";
        const auto from = static_cast<std::ptrdiff_t>(2 * (start + audio::Mixer::kLatencyFrames));
        const std::vector<float> heard(out.begin() + from, out.begin() + from + static_cast<std::ptrdiff_t>(sum.size()));
        const double loudnessDb = toDb(loudestMomentRms(heard) / loudestMomentRms(sum));
        const double peakDb = toDb(peakOf(heard) / 32767.0);
        EXPECT_GT(loudnessDb, -1.0) << "the loudest 400 ms lost more than 1 dB";
        EXPECT_GT(peakDb, -1.0) << "the peak sits more than 1 dB under full scale";
        std::printf("%s: the sounds add up to a peak of %+.2f dBFS; heard: peak %+.2f dBFS, loudest 400 ms RMS "
                    "%+.3f dB from the sum\n",
                    lineClip->name.c_str(), toDb(peakOf(sum) / 32767.0), peakDb, loudnessDb);
    }
}

} // namespace
