#pragma once
// Filters: the synth's signal operations on float buffers, in place. Each keeps its state
// between calls, so a signal may go through it whole or block by block and come out the
// same; the functions below run a whole buffer through a fresh one. Stereo versions run
// both channels in one pass, so the two channels' feedback chains overlap in the CPU.
// Values owned by whoever renders; one thread at a time each.
#include <cstddef>
#include <span>
#include <vector>

namespace platform::audio::filters {

// One-pole low-pass whose cutoff moves exponentially from `fromHz` to `toHz` over the
// `frames` frames of a voice (toHz 0 = steady).
class LowPassSweep {
public:
    LowPassSweep(float fromHz, float toHz, std::size_t frames, int rate);
    void process(std::span<float> signal);

private:
    int _rate;
    double _cutoff, _strideRatio;
    float _a = 0, _state = 0;
    std::size_t _done = 0;
};

class HighPass {
public:
    HighPass(float cutoffHz, int rate);
    void process(std::span<float> signal);

private:
    float _a, _state = 0;
};

class StereoLowPass {
public:
    StereoLowPass(float cutoffHz, int rate);
    void process(std::span<float> left, std::span<float> right);

private:
    float _a, _l = 0, _r = 0;
};

class StereoHighPass {
public:
    StereoHighPass(float cutoffHz, int rate);
    void process(std::span<float> left, std::span<float> right);

private:
    float _a, _l = 0, _r = 0;
};

// Removes DC and sub-audio drift (a ~14 Hz high-pass).
class DcBlocker {
public:
    void process(std::span<float> left, std::span<float> right);

private:
    float _inL = 0, _outL = 0, _inR = 0, _outR = 0;
};

// Feedback delay: each repeat `feedback` times the last and darker; the right side's
// delay may differ for width. Both delays at least one frame.
class Echo {
public:
    Echo(std::size_t leftDelay, std::size_t rightDelay, float feedback, float mix);
    void process(std::span<float> left, std::span<float> right);

private:
    std::vector<float> _lineL, _lineR;
    std::size_t _atL = 0, _atR = 0;
    float _darkL = 0, _darkR = 0, _feedback, _mix;
};

void lowPassSweep(std::span<float> signal, float fromHz, float toHz, int rate);
void lowPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate);
void highPass(std::span<float> signal, float cutoffHz, int rate);
void highPass(std::span<float> left, std::span<float> right, float cutoffHz, int rate);
void blockDc(std::span<float> left, std::span<float> right);
void echo(std::span<float> left, std::span<float> right, std::size_t leftDelay, std::size_t rightDelay,
          float feedback, float mix);

} // namespace platform::audio::filters
