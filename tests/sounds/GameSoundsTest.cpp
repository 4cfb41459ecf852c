#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/BackgroundWork.h"
#include "sounds/GameSounds.h"

namespace sounds {
namespace {

using platform::audio::AudioClip;

struct Expected {
    AudioClipPtr clip;
    std::string name;
    double minSeconds, maxSeconds;
};

std::vector<Expected> effects() {
    const GameSoundSet& s = gameSounds();
    return {
        {s.btnClick, "btn_click", 0.03, 0.1},       {s.btnPlay, "btn_play", 0.15, 0.3},
        {s.selectBlock, "select_block", 0.06, 0.13}, {s.failBlock, "fail_block", 0.18, 0.35},
        {s.fitBlock, "fit_block", 0.08, 0.17},      {s.loseGame, "lose_game", 0.9, 1.5},
        {s.highScore, "high_score", 0.7, 1.3},      {s.newBlocks, "new_blocks", 0.2, 0.4},
        {s.singleLine.at(0), "line_single", 0.35, 0.7}, {s.singleLine.at(1), "line_single_2", 0.35, 0.7},
        {s.doubleLine.at(0), "line_double", 0.5, 0.9},  {s.doubleLine.at(1), "line_double_2", 0.5, 0.9},
        {s.multiLine.at(0), "line_multi", 0.7, 1.3},    {s.multiLine.at(1), "line_multi_2", 0.7, 1.3},
    };
}

int peakOf(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t x : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

double meanOf(const AudioClip& clip) {
    double sum = 0;
    for (std::int16_t x : clip.samples) sum += x;
    return sum / static_cast<double>(clip.samples.size());
}

// Energy of the slope over energy of the signal: a cheap stand-in for the spectral centroid.
double brightness(const AudioClip& clip) {
    double slope = 0, level = 0;
    for (std::size_t i = 2; i < clip.samples.size(); i += 2) {
        slope += std::pow(clip.samples[i] - clip.samples[i - 2], 2.0);
        level += std::pow(clip.samples[i], 2.0);
    }
    return level > 0 ? slope / level : 0;
}

TEST(GameSounds, EveryEffectIsAShortCleanStereoClipOfItsName) {
    for (const Expected& e : effects()) {
        ASSERT_TRUE(e.clip) << e.name;
        const AudioClip& clip = *e.clip;
        EXPECT_EQ(clip.name, e.name);
        EXPECT_EQ(clip.sampleRate, 44100) << e.name;
        EXPECT_EQ(clip.channels, 2) << e.name;
        EXPECT_GE(clip.seconds(), e.minSeconds) << e.name;
        EXPECT_LE(clip.seconds(), e.maxSeconds) << e.name;
        const int peak = peakOf(clip);
        EXPECT_GT(peak, 16000) << e.name;   // about -6 dBFS or louder
        EXPECT_LE(peak, 23198) << e.name;   // never above -3 dBFS
        EXPECT_LT(std::abs(meanOf(clip)), 0.005 * 32767) << e.name;
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, clip.samples.size() - 2, clip.samples.size() - 1})
            EXPECT_LT(std::abs(clip.samples[i]), 100) << e.name << " clicks at " << i;
    }
}

TEST(GameSounds, EffectsAreAllDifferent) {
    const std::vector<Expected> all = effects();
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            const double lengthGap = std::abs(all[a].clip->seconds() - all[b].clip->seconds());
            const double ba = brightness(*all[a].clip), bb = brightness(*all[b].clip);
            const double brightnessGap = std::abs(ba - bb) / std::max(ba, bb);
            EXPECT_TRUE(lengthGap > 0.005 || brightnessGap > 0.05) << all[a].name << " vs " << all[b].name;
        }
    }
}

// The first `frames` frames of a streamed clip, from a copy of its stream as a play reads it.
std::vector<std::int16_t> streamed(const AudioClip& clip, std::size_t frames) {
    std::vector<std::int16_t> out(2 * frames);
    clip.stream->copy()->read(out.data(), frames);
    return out;
}

// The music is made as it plays; what it plays is what the loop rendered whole sounded
// like (Synth::render wraps the tail onto the start), pass after pass.
TEST(GameSounds, MusicIsMadeAsItPlaysAndEveryPassSoundsAsTheWholeLoop) {
    const platform::audio::AudioClipPtr menu = gameMusic().menuMusic.get(), game = gameMusic().gamePlayMusic.get();
    struct Music {
        platform::audio::AudioClipPtr clip;
        platform::audio::SynthRecipe recipe;
        const char* name;
    };
    for (const Music& m : {Music{menu, menuMusicRecipe(), "music_menu"}, Music{game, gamePlayMusicRecipe(), "music_game"}}) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.clip);
        EXPECT_EQ(m.clip->name, m.name);
        ASSERT_TRUE(m.clip->stream) << "made as it plays";
        EXPECT_TRUE(m.clip->samples.empty()) << "no loop held";
        EXPECT_GE(m.clip->seconds(), 16.0);
        EXPECT_LE(m.clip->seconds(), 24.0);
        const AudioClip whole = *platform::audio::Synth().render(m.recipe);
        const std::size_t pass = whole.samples.size() / 2;
        ASSERT_EQ(m.clip->streamFrames, pass);
        ASSERT_EQ(m.clip->sampleRate, whole.sampleRate);
        const std::vector<std::int16_t> played = streamed(*m.clip, 2 * pass + 1);
        for (std::size_t p = 0; p < 2; ++p) {
            int largest = 0;
            double squares = 0;
            for (std::size_t i = 0; i < 2 * pass; ++i) {
                const int d = played[2 * pass * p + i] - whole.samples[i];
                largest = std::max(largest, std::abs(d));
                squares += static_cast<double>(d) * d;
            }
            EXPECT_LE(largest, 3) << "pass " << p << ": steps of 16-bit samples";
            EXPECT_LT(std::sqrt(squares / static_cast<double>(2 * pass)), 0.25) << "pass " << p;
        }
        AudioClip first = whole;
        first.samples.assign(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(2 * pass));
        EXPECT_NEAR(peakOf(first), 11626, 3) << "-9 dBFS";
        EXPECT_LT(std::abs(meanOf(first)), 0.002 * 32767);
        // Played round, the last frame of a pass runs into the next pass's first like any two
        // neighbours do.
        for (std::size_t c = 0; c < 2; ++c) {
            int steepest = 0;
            for (std::size_t i = c + 2; i < 2 * pass; i += 2)
                steepest = std::max(steepest, std::abs(played[i] - played[i - 2]));
            const int seam = std::abs(played[2 * pass + c] - played[2 * pass - 2 + c]);
            EXPECT_LE(seam, steepest / 2) << "channel " << c;
        }
    }
    EXPECT_NE(menu->streamFrames, game->streamFrames);
    EXPECT_EQ(&gameMusic(), &gameMusic()) << "made once";
}

TEST(GameSounds, TheSetIsRenderedOnceAndMatchesTheSingleRecipes) {
    const GameSoundSet& first = gameSounds();
    EXPECT_EQ(&first, &gameSounds());
    EXPECT_EQ(first.btnClick, gameSounds().btnClick);
    EXPECT_EQ(btnClick()->samples, first.btnClick->samples);
    EXPECT_EQ(newBlocks()->samples, first.newBlocks->samples);
    EXPECT_EQ(first.singleLine.size(), 2u);
    EXPECT_EQ(first.doubleLine.size(), 2u);
    EXPECT_EQ(first.multiLine.size(), 2u);
}

TEST(GameSounds, AStartStoppedBeforeItsEffectsAreDoneLeavesThemForTheNextStart) {
    promiseGameSounds();
    EXPECT_TRUE(gameSoundsPending()) << "promised: the sound manager waits for them";
    {
        platform::BackgroundWork work;
        startGameSounds(work);
        work.stop(); // at once: well before the first clips are made
        EXPECT_EQ(platform::BackgroundWork::running(), 0);
    }
    EXPECT_FALSE(gameSoundsPending()) << "nothing is on its way any more";
    promiseGameSounds();
    EXPECT_TRUE(gameSoundsPending()) << "the stopped start left no effects made";
    platform::BackgroundWork again;
    startGameSounds(again);
    const GameSoundSet& set = gameSounds(); // waits for the new start
    ASSERT_NE(set.btnClick, nullptr);
    ASSERT_EQ(set.multiLine.size(), 2u);
    EXPECT_EQ(set.newBlocks->samples, newBlocks()->samples);
}

// Promised, the music waits for its start and nothing makes it until then; a start stopped
// before both loops are made hands out no clip for what it left and leaves the music to be
// made afresh by the next start.
TEST(GameSounds, PromisedMusicIsMadeOnlyOnceStartedAndAStoppedStartLeavesItForTheNext) {
    promiseGameMusic();
    const GameMusicSet promised = gameMusic();
    EXPECT_TRUE(gameMusicPending());
    EXPECT_EQ(platform::BackgroundWork::running(), 0) << "promised music is not made before its start";
    {
        platform::BackgroundWork work;
        startGameMusic(work);
        work.stop(); // at once: well before the second loop is made
    }
    EXPECT_FALSE(gameMusicPending()) << "nothing is on its way any more";
    ASSERT_EQ(promised.menuMusic.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    if (promised.menuMusic.get()) {
        // Only a machine that held this test back for the whole making gets here.
        EXPECT_EQ(gameMusic().menuMusic.get(), promised.menuMusic.get());
        return;
    }
    promiseGameMusic();
    const GameMusicSet& fresh = gameMusic();
    EXPECT_TRUE(gameMusicPending()) << "the stopped start left the music to be made";
    platform::BackgroundWork again;
    startGameMusic(again);
    ASSERT_NE(fresh.menuMusic.get(), nullptr);
    ASSERT_NE(fresh.gamePlayMusic.get(), nullptr);
    EXPECT_EQ(fresh.menuMusic.get()->name, "music_menu");
    EXPECT_EQ(fresh.gamePlayMusic.get()->name, "music_game");
}

} // namespace
} // namespace sounds
