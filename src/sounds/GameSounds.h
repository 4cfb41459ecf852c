#pragma once
// GameSounds: every sound of the game, synthesized from recipes at start-up (no sample
// files). Each function renders a fresh clip; the effects are rendered once and kept for
// the rest of the run, on a worker thread once startGameSounds() has been called (the game
// does so first thing, so the window need not wait for them), else on first use;
// gameMusic() makes the two loops' streams on a worker thread, one after the other: each is
// made as it plays, and only the end of its last pass, which rings into its first frames,
// is played silently when it is made. Any thread (the cached sets are built under a lock or
// function-local statics).
#include <future>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "sounds/GameMusic.h"
#include "sounds/LineClearSounds.h"

namespace sounds {

using platform::audio::AudioClipPtr;

AudioClipPtr btnClick();    // "btn_click": soft short tick
AudioClipPtr btnPlay();     // "btn_play": bright two-note confirm
AudioClipPtr selectBlock(); // "select_block": rising pick-up blip
AudioClipPtr failBlock();   // "fail_block": dull descending thud
AudioClipPtr fitBlock();    // "fit_block": wooden click of a placed piece
AudioClipPtr loseGame();    // "lose_game": sad falling phrase
AudioClipPtr highScore();   // "high_score": bright fanfare arpeggio
AudioClipPtr newBlocks();   // "new_blocks": light shimmer of three notes

struct GameSoundSet {
    AudioClipPtr btnClick, btnPlay, selectBlock, failBlock, fitBlock, loseGame, highScore, newBlocks;
    std::vector<AudioClipPtr> singleLine, doubleLine, multiLine;
};

struct GameMusicSet {
    std::shared_future<AudioClipPtr> menuMusic, gamePlayMusic;
};

// Starts rendering the effects on a worker thread unless they are rendered or rendering.
void startGameSounds();
// True while the worker that startGameSounds() began is still rendering.
bool gameSoundsPending();
// The effects, waiting for the worker if it runs, rendered here on the first call if none
// was started; later calls return the same clips.
const GameSoundSet& gameSounds();
// The first call starts making both loops (the game loop first) on a worker thread and
// returns at once; later calls return the same futures.
const GameMusicSet& gameMusic();

} // namespace sounds
