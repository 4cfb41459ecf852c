// A loop made as it plays, against the same recipe rendered whole: every pass the same
// frames, however the stream is read, and copies that play on from where they were made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthStream.h"

namespace platform::audio {
namespace {

Voice note(Wave wave, float hz, double start, double hold) {
    Voice voice;
    voice.wave = wave;
    voice.frequency = hz;
    voice.start = start;
    voice.hold = hold;
    voice.envelope = Envelope{0.01, 0.05, 0.6f, 0.08};
    return voice;
}

SynthRecipe loop(std::vector<Voice> voices, bool halfRate) {
    SynthRecipe recipe;
    recipe.name = "loop";
    recipe.loop = true;
    recipe.halfRate = halfRate;
    recipe.length = 0.5;
    recipe.tail = 1.5; // all the echo and room ring out in it, as a stream lets them
    recipe.peakDb = -6;
    recipe.voices = std::move(voices);
    return recipe;
}

std::vector<std::int16_t> readAll(AudioStream& stream, std::size_t frames, std::size_t chunk) {
    std::vector<std::int16_t> out(2 * frames);
    for (std::size_t at = 0; at < frames; at += chunk) stream.read(out.data() + 2 * at, std::min(chunk, frames - at));
    return out;
}

struct Difference {
    int largest = 0;
    double rms = 0;
};

Difference differenceOf(const std::vector<std::int16_t>& a, std::size_t from, const std::vector<std::int16_t>& b) {
    Difference d;
    double squares = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const int x = a[from + i] - b[i];
        d.largest = std::max(d.largest, std::abs(x));
        squares += static_cast<double>(x) * x;
    }
    d.rms = std::sqrt(squares / static_cast<double>(b.size()));
    return d;
}

struct Case {
    const char* what;
    SynthRecipe recipe;
};

std::vector<Case> cases() {
    Voice past = note(Wave::Sine, 330, 0.42, 0.2); // rings past the loop point
    Voice beyond = note(Wave::Triangle, 520, 0.6, 0.1); // set past the loop's end: the next pass
    Voice pluck = note(Wave::Triangle, 440, 0.1, 0.2);
    pluck.lowPass = 2600;
    pluck.lowPassEnd = 600;
    Voice hiss = note(Wave::Noise, 0, 0.2, 0.05);
    hiss.highPass = 1500;
    hiss.seed = 7;
    Voice glide = note(Wave::Square, 200, 0.05, 0.3);
    glide.endFrequency = 420;
    std::vector<Voice> pad;
    for (float hz : {220.0f, 277.0f, 330.0f}) {
        Voice voice = note(Wave::Saw, hz, 0.0, 0.45);
        voice.detune = 12;
        voice.lowPass = 900; // a steady filter: the pad shares one
        voice.pan = (hz - 277) / 60;
        pad.push_back(voice);
    }
    SynthRecipe room = loop({past, pluck, glide}, true);
    room.echo = {0.11, 0.35f, 0.22f, 0.12f};
    room.reverb = {0.6, 0.3f, 0.45f};
    std::vector<Voice> everything = pad;
    for (const Voice& v : {past, beyond, pluck, hiss, glide}) everything.push_back(v);
    SynthRecipe full = loop(everything, false);
    full.echo = room.echo;
    full.reverb = room.reverb;
    return {
        {"one note across the loop point, full rate", loop({past}, false)},
        {"a note set past the loop's end, half rate", loop({beyond, pluck}, true)},
        {"a filtered pad, noise and a glide", loop({pad[0], pad[1], pad[2], hiss, glide}, false)},
        {"echo and room at half rate", room},
        {"all of it", full},
    };
}

TEST(SynthStream, EveryPassIsTheLoopRenderedWholeHoweverItIsRead) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const AudioClipPtr whole = Synth().render(c.recipe);
        SynthStream stream(c.recipe);
        const std::size_t pass = whole->samples.size() / 2;
        ASSERT_EQ(stream.loopFrames(), pass);
        ASSERT_EQ(stream.sampleRate(), whole->sampleRate);
        const std::vector<std::int16_t> played = readAll(*stream.copy(), 3 * pass, 4096);
        for (std::size_t p = 0; p < 3; ++p) {
            const Difference d = differenceOf(played, 2 * pass * p, whole->samples);
            EXPECT_LE(d.largest, 2) << "pass " << p;
            EXPECT_LT(d.rms, 0.3) << "pass " << p;
        }
        // Read a frame at a time, or in uneven blocks, it gives the very same frames.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{37}, std::size_t{1000}})
            EXPECT_EQ(readAll(*stream.copy(), 2 * pass, chunk), std::vector(played.begin(), played.begin() + 4 * pass))
                << chunk;
    }
}

TEST(SynthStream, ACopyPlaysOnFromWhereTheStreamStoodAndTheLevelIsFoundOrTaken) {
    SynthRecipe recipe = cases().back().recipe;
    SynthStream stream(recipe);
    const std::vector<std::int16_t> ahead = readAll(*stream.copy(), 3000, 3000);
    std::vector<std::int16_t> head(2 * 1000);
    stream.read(head.data(), 1000);
    EXPECT_EQ(head, std::vector(ahead.begin(), ahead.begin() + 2000));
    EXPECT_EQ(readAll(*stream.copy(), 2000, 500), std::vector(ahead.begin() + 2000, ahead.end()));

    // Found by a silent pass when the recipe does not say; taken as said when it does.
    const float found = stream.mixPeak();
    ASSERT_GT(found, 0.0f);
    recipe.mixPeak = found / 2;
    SynthStream louder(recipe);
    EXPECT_EQ(louder.mixPeak(), found / 2);
    const std::vector<std::int16_t> loud = readAll(louder, 3000, 3000);
    int peak = 0, loudPeak = 0;
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(ahead[i])));
        loudPeak = std::max(loudPeak, std::abs(static_cast<int>(loud[i])));
    }
    EXPECT_NEAR(loudPeak, 2 * peak, 2);
}

// A played clip's loop is made once on a worker; a play reads its own making until that is
// done and the kept pass from then on, at the place it stands, and so does every later play
// or copy: whichever it reads, it is the loop rendered whole, pass after pass.
TEST(SynthStream, APlayedClipsLoopIsMadeOnceAndEveryPlayReadsItWhereItStands) {
    SynthRecipe recipe = cases().back().recipe;
    const AudioClipPtr whole = Synth().render(recipe);
    const std::size_t pass = whole->samples.size() / 2;
    const AudioClipPtr clip = SynthStream::clip(recipe);
    ASSERT_TRUE(clip->stream);
    ASSERT_EQ(clip->streamFrames, pass);

    std::unique_ptr<AudioStream> first = clip->stream->copy();
    const std::vector<std::int16_t> opening = readAll(*first, 1000, 37);
    const auto& played = static_cast<const SynthStream&>(*first);
    // A hang guard only: the worker waits out the game's start first.
    for (int i = 0; i < 6000 && !played.playsKeptPass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(played.playsKeptPass()) << "the worker made the pass";

    std::vector<std::int16_t> heard = opening;
    const std::vector<std::int16_t> rest = readAll(*first, 3 * pass - 1000, 1000);
    heard.insert(heard.end(), rest.begin(), rest.end());
    for (std::size_t p = 0; p < 3; ++p) {
        const Difference d = differenceOf(heard, 2 * pass * p, whole->samples);
        EXPECT_LE(d.largest, 2) << "pass " << p;
        EXPECT_LT(d.rms, 0.3) << "pass " << p;
    }
    EXPECT_EQ(std::vector(heard.begin() + 2 * pass, heard.begin() + 4 * pass),
              std::vector(heard.begin() + 4 * pass, heard.end()))
        << "later passes are the kept one";

    // A later play starts at the loop's first frame; a copy goes on where its original stands.
    const std::vector<std::int16_t> again = readAll(*clip->stream->copy(), pass, 4096);
    EXPECT_EQ(again, std::vector(heard.begin() + 2 * pass, heard.begin() + 4 * pass));
    std::vector<std::int16_t> head(2 * 777);
    first->read(head.data(), 777);
    EXPECT_EQ(readAll(*first->copy(), 500, 500), std::vector(heard.begin() + 2 * 777, heard.begin() + 2 * 1277));
}

} // namespace
} // namespace platform::audio
