#pragma once
// SynthStream: a loop recipe synthesized block by block as it plays, instead of rendered
// whole and held. Each pass starts the recipe's voices at their times in the loop (a voice
// set past the loop's end sounds that far into the next pass), and they go through the same
// oscillators, envelopes, filters, echo and room as a whole render (Synth.h), brought to
// the level at which the loop peaks at the recipe's peak. Voices with the same steady filter
// share one filter, as filters are linear. It starts as every later pass does, with the end
// of the loop ringing into its first frames: the pass before is played silently from one
// voice length and the recipe's tail before the loop point when the stream is made. Once
// made it never allocates; a copy plays on from where the original stands. Echo and room
// decay on past what a whole render keeps, so a stream differs from it by what rings past
// the render's tail, well under a step of its 16-bit samples.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Filters.h"
#include "platform/audio/KeptPass.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Reverb.h"
#include "platform/audio/SynthRecipe.h"

namespace platform::audio {

class SynthStream final : public AudioStream {
public:
    // `recipe` is a loop: its length (above 0) is the pass; at half rate when it says so.
    explicit SynthStream(const SynthRecipe& recipe);

    // A clip of the recipe made as it plays. Its first play has the loop's pass made once
    // on a worker (KeptPass.h); from then on every play copies its frames from there
    // instead of making them. Only its name and rate while the synth makes names only
    // (Synth.h).
    static AudioClipPtr clip(const SynthRecipe& recipe);

    int sampleRate() const override { return _rate; }
    std::unique_ptr<AudioStream> copy() const override;
    void read(std::int16_t* out, std::size_t frames) override;

    std::size_t loopFrames() const { return _loopFrames; }
    // The frames read come from the loop's kept pass, no longer made here.
    bool playsKeptPass() const { return _kept && _kept->ready(); }
    // The loudest frame of the mix before its level is set: the recipe's, or as found.
    float mixPeak() const { return _mixPeak; }

private:
    static constexpr std::size_t kBlock = 128;

    struct Scheduled {
        std::size_t offset; // frames into the pass
        std::size_t voice;  // index in the recipe
        std::size_t frames;
    };
    struct Playing {
        Oscillator oscillator;
        EnvelopeCursor envelope;
        std::optional<filters::LowPassSweep> lowPass;
        std::optional<filters::HighPass> highPass;
        float leftGain, rightGain;
        int bus; // -1: straight into the mix
        std::size_t started, left; // frames played, frames to go
    };
    struct Bus {
        float lowPass, highPass;
        std::optional<filters::StereoLowPass> lowPassFilter;
        std::optional<filters::StereoHighPass> highPassFilter;
        std::array<float, kBlock> left{}, right{};
    };
    struct Plan {
        std::vector<Voice> voices;
        std::vector<Scheduled> schedule; // by offset
        std::size_t mostPlaying = 0;
    };

    void start(const Scheduled& scheduled, std::size_t at);
    void renderBlock();
    void playVoices();
    void mixVoice(Playing& voice, std::size_t from, std::size_t count);
    float findMixPeak() const;
    void readKept(std::int16_t* out, std::size_t frames);

    std::shared_ptr<const Plan> _plan;
    int _rate;
    std::size_t _loopFrames;
    std::int64_t _time;      // the stream's frame at the start of the next block; 0 = the loop's first
    std::int64_t _passStart; // the frame of the pass whose voices start next
    std::size_t _next = 0;   // the next of them
    std::vector<Playing> _playing;
    std::vector<Bus> _buses;
    filters::DcBlocker _dc;
    std::optional<filters::Echo> _echo;
    std::optional<Reverb> _reverb;
    float _mixPeak = 0, _gain = 0;
    bool _measuring = false;
    float _measured = 0;
    std::array<float, kBlock> _left{}, _right{}, _voice{};
    std::array<std::int16_t, 2 * kBlock> _out{};
    std::size_t _outAt = kBlock;
    std::size_t _place = 0;          // the place in the pass of the next frame read
    std::shared_ptr<KeptPass> _kept; // the clip's: the same for every copy
};

} // namespace platform::audio
