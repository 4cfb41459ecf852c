#pragma once
// GameSounds: every sound of the game, synthesized from recipes at start-up (no sample
// files). Each function renders a fresh clip; the effects are rendered once and kept for
// the rest of the run, on a worker thread once startGameSounds() has been called (the game
// does so right after its first frame, which needs none of them), else on first use; the
// two loops' streams are made on a worker thread, one after the other, once the game starts
// them after its first frame, else as gameMusic() is first called: each is made as it
// plays, and only the end of its last pass, which rings into its first frames, is played
// silently when it is made. Any thread (the cached sets are built under a lock or
// function-local statics).
#include <future>
#include <vector>

#include "platform/core/BackgroundWork.h"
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

// From now on the effects count as pending: a later startGameSounds() renders them (the
// game promises them before its first scene and starts them after its first frame).
void promiseGameSounds();
// Starts rendering the effects as a job of `work` unless they are rendered or rendering;
// the job stops between two clips when `work` is stopped, and a later start begins again.
void startGameSounds(platform::BackgroundWork& work);
// True while the effects are promised or rendering and not yet ready.
bool gameSoundsPending();
// The effects, waiting for the worker if it runs, rendered here on the first call if none
// was started; later calls return the same clips (none, from a worker that was stopped).
const GameSoundSet& gameSounds();
// From now on the music counts as promised: the futures gameMusic() hands out wait for a
// later startGameMusic() (the game promises it before its first scene and starts it after
// its first frame, which plays none of it).
void promiseGameMusic();
// Starts making both loops (the game loop first) as a job of `work` unless they are made or
// being made; stopped between the two, the job leaves what it has not made as no clip, and
// a later start makes the music afresh.
void startGameMusic(platform::BackgroundWork& work);
// True while the music is promised or being made and not yet made.
bool gameMusicPending();
// Both loops as they become ready; with nothing promised, the first call starts making them
// on a worker thread at once. Later calls return the same futures until a stopped job
// leaves the music to be made afresh.
const GameMusicSet& gameMusic();

} // namespace sounds
