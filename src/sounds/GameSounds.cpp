#include "sounds/GameSounds.h"

#include <chrono>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/audio/Synth.h"
#include "platform/core/Memory.h"
#include "sounds/SoundVoices.h"

namespace sounds {

using platform::audio::Envelope;
using platform::audio::Synth;
using platform::audio::SynthRecipe;
using platform::audio::Wave;

namespace {

AudioClipPtr render(const SynthRecipe& recipe) { return Synth().render(recipe); }

Voice tone(Wave wave, float hz, double start, double hold, Envelope envelope, float gain = 1, float pan = 0) {
    Voice voice;
    voice.wave = wave;
    voice.frequency = hz;
    voice.start = start;
    voice.hold = hold;
    voice.envelope = envelope;
    voice.gain = gain;
    voice.pan = pan;
    return voice;
}

Voice glideTone(Wave wave, float fromHz, float toHz, double start, double hold, Envelope envelope,
                float gain = 1) {
    Voice voice = tone(wave, fromHz, start, hold, envelope, gain);
    voice.endFrequency = toHz;
    return voice;
}

Voice noiseBurst(double start, double hold, float highPass, float lowPass, float gain, std::uint32_t seed) {
    Voice voice = tone(Wave::Noise, 0, start, hold, Envelope{0.001, hold, 0.0f, 0.01}, gain);
    voice.highPass = highPass;
    voice.lowPass = lowPass;
    voice.seed = seed;
    return voice;
}

SynthRecipe effect(const char* name, double tail, float peakDb = -3) {
    SynthRecipe recipe;
    recipe.name = name;
    recipe.tail = tail;
    recipe.peakDb = peakDb;
    return recipe;
}

} // namespace

AudioClipPtr btnClick() {
    SynthRecipe recipe = effect("btn_click", 0.005, -4);
    recipe.voices.push_back(glideTone(Wave::Sine, 1500, 700, 0, 0.035, Envelope{0.001, 0.03, 0.0f, 0.02}));
    recipe.voices.push_back(noiseBurst(0, 0.006, 2500, 7000, 0.25f, 11));
    return render(recipe);
}

AudioClipPtr btnPlay() {
    SynthRecipe recipe = effect("btn_play", 0.02);
    const Envelope ring{0.002, 0.09, 0.25f, 0.07};
    for (auto [note, start] : {std::pair{76, 0.0}, std::pair{83, 0.075}}) {
        recipe.voices.push_back(tone(Wave::Triangle, noteHz(note), start, 0.065, ring, 0.8f));
        recipe.voices.push_back(tone(Wave::Sine, noteHz(note + 12), start, 0.04, ring, 0.3f));
    }
    recipe.reverb = {0.4, 0.12f, 0.3f};
    return render(recipe);
}

AudioClipPtr selectBlock() {
    SynthRecipe recipe = effect("select_block", 0.0, -4);
    Voice blip = glideTone(Wave::Square, 480, 980, 0, 0.06, Envelope{0.003, 0.06, 0.5f, 0.03}, 0.6f);
    blip.lowPass = 3000;
    recipe.voices.push_back(blip);
    recipe.voices.push_back(glideTone(Wave::Sine, 960, 1960, 0, 0.05, Envelope{0.002, 0.05, 0.3f, 0.03}, 0.3f));
    return render(recipe);
}

AudioClipPtr failBlock() {
    SynthRecipe recipe = effect("fail_block", 0.0);
    Voice buzz = glideTone(Wave::Square, 170, 85, 0, 0.16, Envelope{0.004, 0.12, 0.4f, 0.09}, 0.7f);
    buzz.lowPass = 900;
    buzz.lowPassEnd = 250;
    recipe.voices.push_back(buzz);
    recipe.voices.push_back(glideTone(Wave::Sine, 110, 55, 0, 0.12, Envelope{0.002, 0.1, 0.3f, 0.1}));
    recipe.drive = 1.5f;
    return render(recipe);
}

AudioClipPtr fitBlock() {
    SynthRecipe recipe = effect("fit_block", 0.01);
    recipe.voices.push_back(glideTone(Wave::Sine, 1100, 650, 0, 0.02, Envelope{0.0005, 0.02, 0.0f, 0.02}, 0.7f));
    Voice body = glideTone(Wave::Triangle, 330, 260, 0, 0.07, Envelope{0.001, 0.06, 0.0f, 0.04});
    body.lowPass = 1800;
    recipe.voices.push_back(body);
    recipe.voices.push_back(noiseBurst(0, 0.012, 1500, 6000, 0.35f, 23));
    return render(recipe);
}

AudioClipPtr loseGame() {
    SynthRecipe recipe = effect("lose_game", 0.0);
    recipe.fadeSeconds = 0.04;
    const Envelope sigh{0.015, 0.2, 0.55f, 0.22};
    const int notes[] = {67, 65, 63, 60};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.24 * i;
        const double hold = i == 3 ? 0.3 : 0.18;
        Voice lead = tone(Wave::Triangle, noteHz(notes[i]), start, hold, sigh, 0.8f);
        lead.lowPass = 1400;
        if (i == 3) lead.endFrequency = noteHz(59);
        recipe.voices.push_back(lead);
        recipe.voices.push_back(tone(Wave::Sine, noteHz(notes[i] - 12), start, hold, sigh, 0.4f));
    }
    recipe.reverb = {0.9, 0.2f, 0.5f};
    return render(recipe);
}

AudioClipPtr highScore() {
    SynthRecipe recipe = effect("high_score", 0.0);
    recipe.fadeSeconds = 0.03;
    const Envelope blare{0.006, 0.12, 0.6f, 0.12};
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Voice note = tone(Wave::Saw, noteHz(arpeggio[i]), 0.085 * i, 0.07, blare, 0.5f, -0.3f + 0.2f * static_cast<float>(i));
        note.lowPass = 3500;
        recipe.voices.push_back(note);
    }
    const Envelope hold{0.01, 0.25, 0.5f, 0.3};
    for (int note : {84, 88, 91}) {
        Voice chord = tone(Wave::Saw, noteHz(note), 0.36, 0.32, hold, 0.35f);
        chord.lowPass = 4000;
        chord.lowPassEnd = 1500;
        recipe.voices.push_back(chord);
        recipe.voices.push_back(tone(Wave::Square, noteHz(note - 12), 0.36, 0.32, hold, 0.12f));
    }
    addSparkle(recipe.voices, {103, 100, 108, 105}, 0.4, 0.07, 0.15f);
    recipe.reverb = {0.8, 0.18f, 0.3f};
    return render(recipe);
}

AudioClipPtr newBlocks() {
    SynthRecipe recipe = effect("new_blocks", 0.0, -5);
    recipe.fadeSeconds = 0.01;
    const int notes[] = {79, 83, 86};
    for (int i = 0; i < 3; ++i)
        recipe.voices.push_back(tone(Wave::Triangle, noteHz(notes[i]), 0.055 * i, 0.035,
                                     Envelope{0.003, 0.05, 0.2f, 0.12}, 0.6f, -0.4f + 0.4f * static_cast<float>(i)));
    Voice whoosh = noiseBurst(0, 0.2, 400, 700, 0.3f, 37);
    whoosh.envelope = Envelope{0.12, 0.1, 0.3f, 0.09};
    whoosh.lowPassEnd = 6000;
    recipe.voices.push_back(whoosh);
    return render(recipe);
}

namespace {

// Every effect, one clip after the other; none once `stop` is asked for between two.
std::optional<GameSoundSet> renderEffects(const std::stop_token& stop) {
    GameSoundSet set;
    const std::pair<AudioClipPtr*, AudioClipPtr (*)()> clips[] = {
        {&set.btnClick, btnClick},   {&set.btnPlay, btnPlay},     {&set.selectBlock, selectBlock},
        {&set.failBlock, failBlock}, {&set.fitBlock, fitBlock},   {&set.loseGame, loseGame},
        {&set.highScore, highScore}, {&set.newBlocks, newBlocks},
    };
    // Each clip's scratch buffers lie under the clip kept after them: their pages go back
    // as each is done, so the effects never hold more than one clip's scratch at once.
    for (const auto& [clip, render] : clips) {
        if (stop.stop_requested()) return std::nullopt;
        *clip = render();
        platform::returnFreedMemory();
    }
    const std::pair<std::vector<AudioClipPtr>*, std::vector<AudioClipPtr> (*)()> lines[] = {
        {&set.singleLine, singleLineClips}, {&set.doubleLine, doubleLineClips}, {&set.multiLine, multiLineClips}};
    for (const auto& [variants, render] : lines) {
        if (stop.stop_requested()) return std::nullopt;
        *variants = render();
        platform::returnFreedMemory();
    }
    return set;
}

// The one rendering of the effects. Promised, they are pending until a worker (or, with
// none started, the first caller of gameSounds()) renders them; a worker told to stop
// leaves them unpromised, so a later start renders them afresh.
struct Effects {
    std::mutex mutex;
    std::shared_ptr<std::promise<GameSoundSet>> promise; // until someone renders them
    std::shared_future<GameSoundSet> ready;
    // Left by stopped workers: a caller may still hold the (empty) set one of them gave.
    std::vector<std::shared_future<GameSoundSet>> abandoned;
};

Effects& effects() {
    static Effects state;
    return state;
}

// With the lock held.
void promiseLocked(Effects& state) {
    if (state.ready.valid()) return;
    state.promise = std::make_shared<std::promise<GameSoundSet>>();
    state.ready = state.promise->get_future().share();
}

} // namespace

void promiseGameSounds() {
    Effects& state = effects();
    std::lock_guard lock(state.mutex);
    promiseLocked(state);
}

void startGameSounds(platform::BackgroundWork& work) {
    Effects& state = effects();
    std::lock_guard lock(state.mutex);
    promiseLocked(state);
    if (!state.promise) return; // rendered, or rendering
    work.start([promise = std::exchange(state.promise, nullptr)](std::stop_token stop) {
        std::optional<GameSoundSet> set = renderEffects(stop);
        if (!set) {
            Effects& shared = effects();
            std::lock_guard forgetting(shared.mutex);
            shared.abandoned.push_back(std::exchange(shared.ready, {}));
            set.emplace(); // whoever still waits hears nothing rather than waiting forever
        }
        promise->set_value(std::move(*set));
    });
}

bool gameSoundsPending() {
    Effects& state = effects();
    std::lock_guard lock(state.mutex);
    return state.ready.valid() && state.ready.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

const GameSoundSet& gameSounds() {
    Effects& state = effects();
    std::shared_future<GameSoundSet> ready;
    {
        std::lock_guard lock(state.mutex);
        promiseLocked(state);
        // Promised but never started: rendered here, once.
        if (auto promise = std::exchange(state.promise, nullptr))
            promise->set_value(*renderEffects(std::stop_token{}));
        ready = state.ready;
    }
    // The state keeps every set it handed out (a stopped worker's empty one included).
    return ready.get();
}

namespace {

// Both loops, the game loop first since it is the one that plays: one at a time, so only
// one loop's working buffers are ever held. A stop asked for before a loop leaves it unmade
// (no clip); true when both were made.
bool makeMusic(std::promise<AudioClipPtr>& game, std::promise<AudioClipPtr>& menu, const std::stop_token& stop) {
    const bool makesGame = !stop.stop_requested();
    game.set_value(makesGame ? gamePlayMusic() : nullptr);
    const bool makesMenu = !stop.stop_requested();
    menu.set_value(makesMenu ? menuMusic() : nullptr);
    return makesGame && makesMenu;
}

// The one making of the music, as of the effects: promised, its futures wait until a job
// makes it (or, with none promised, the first caller of gameMusic() starts one); a job told
// to stop leaves it unpromised, so a later start makes it afresh.
struct Music {
    std::mutex mutex;
    std::shared_ptr<std::promise<AudioClipPtr>> game, menu; // until a job takes them
    std::list<GameMusicSet> handedOut; // the last is the current one; a caller may hold any
    bool current = false;
};

Music& music() {
    static Music state;
    return state;
}

// With the lock held.
void promiseMusicLocked(Music& state) {
    if (state.current) return;
    state.game = std::make_shared<std::promise<AudioClipPtr>>();
    state.menu = std::make_shared<std::promise<AudioClipPtr>>();
    state.handedOut.push_back({state.menu->get_future().share(), state.game->get_future().share()});
    state.current = true;
}

// With the lock held: a job that makes what is promised, unless one already does.
std::optional<platform::BackgroundWork::Job> takeMusicJobLocked(Music& state) {
    promiseMusicLocked(state);
    if (!state.game) return std::nullopt;
    return [game = std::exchange(state.game, nullptr), menu = std::exchange(state.menu, nullptr)](std::stop_token stop) {
        if (makeMusic(*game, *menu, stop)) return;
        Music& shared = music();
        std::lock_guard forgetting(shared.mutex);
        shared.current = false;
    };
}

} // namespace

void promiseGameMusic() {
    Music& state = music();
    std::lock_guard lock(state.mutex);
    promiseMusicLocked(state);
}

void startGameMusic(platform::BackgroundWork& work) {
    Music& state = music();
    std::lock_guard lock(state.mutex);
    if (auto job = takeMusicJobLocked(state)) work.start(std::move(*job));
}

bool gameMusicPending() {
    Music& state = music();
    std::lock_guard lock(state.mutex);
    if (!state.current) return false;
    const GameMusicSet& set = state.handedOut.back();
    return set.menuMusic.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

const GameMusicSet& gameMusic() {
    Music& state = music();
    std::lock_guard lock(state.mutex);
    if (!state.current) {
        // Nobody promised it: made at once, on a worker of its own that the end of the
        // program stops and waits for.
        static platform::BackgroundWork ownWorker;
        ownWorker.start(*takeMusicJobLocked(state));
    }
    return state.handedOut.back();
}

} // namespace sounds
