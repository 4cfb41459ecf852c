// One engine for many games: a game played after Engine::reset must be the game a fresh
// engine plays, whatever the game before the reset left behind (a move under way, an open
// panel, routines, tweens and posts still waiting, a pending scene load, a lost focus, a
// slowed clock, a frame observer, the fakes' records). The scripted game is the one the
// fuzz runs play, through the same sessions.
#include "platform/anim/Tweens.h"
#include "platform/core/DateTime.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "screens/ScreenServices.h"
#include "sounds/GameSounds.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The sanitizers' allocation hooks; absent from a build without them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                        void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace {

using testsupport::GameSession;

// What a scripted game leaves for a restart and for the harness to see.
struct Outcome {
    platform::PreferenceMap saved;
    std::vector<platform::LoggedEvent> analytics;
    double gameTime = 0;
    int moves = 0; // placements made
};

// A game in progress resumed, three moves, the save, a retry, a move and the save again.
Outcome playScriptedGame(GameSession& session) {
    session.startUp();
    session.enterGame();
    int moves = 0;
    for (int i = 0; i < 3; ++i) moves += session.playMove();
    session.loseFocus();
    session.retry();
    moves += session.playMove();
    session.loseFocus();
    return {session.savedValues(), session.fakes().analytics->events(), session.engine().time().gameTime(), moves};
}

// The keys whose values differ between two stores (the texts are long: only their names).
std::vector<std::string> differingKeys(const platform::PreferenceMap& a, const platform::PreferenceMap& b) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : a)
        if (auto other = b.find(key); other == b.end() || other->second != value) keys.push_back(key);
    for (const auto& [key, value] : b)
        if (!a.count(key)) keys.push_back(key);
    return keys;
}

// What an earlier run stored: a game two moves in.
platform::PreferenceMap gameInProgress() {
    GameSession session({});
    session.startUp();
    session.enterGame();
    session.playMove();
    session.playMove();
    session.loseFocus();
    return session.savedValues();
}

// Something written to the store by what was left waiting, were it to run.
void markLeftover() { platform::Prefs::setString("LEFTOVER", "ran after the reset"); }

// An object no scene owns, so that a tween on it outlives the scenes.
platform::Object& looseObject() {
    static platform::Object object;
    return object;
}

struct Leftover {
    const char* what;
    std::function<void(GameSession&)> leave;
};

const std::vector<Leftover>& leftovers() {
    static const std::vector<Leftover> cases{
        {"nothing", [](GameSession&) {}},
        {"a move half placed, its routines waiting",
         [](GameSession& s) {
             s.startUp();
             s.enterGame();
             s.playMove();
             platform::MainThreadQueue::post([] { screens::startNewGame(); });
             s.step(1);
         }},
        {"an engine routine waiting to write the store",
         [](GameSession& s) {
             s.startUp();
             platform::MainThreadQueue::postRoutine([] { return platform::runAfter(markLeftover, 0.5); });
             s.step(1);
         }},
        {"a post and a scene load not yet run",
         [](GameSession& s) {
             s.startUp();
             s.engine().scenes().requestLoad("MainGame");
             platform::MainThreadQueue::post(markLeftover);
         }},
        {"a tween on an object of no scene, its end writing the store",
         [](GameSession& s) {
             s.startUp();
             platform::Tweens::current()
                 ->start(platform::TweenTarget::of(looseObject(), platform::TweenChannel::Value), 0.5f,
                         [](float) {})
                 .onComplete(markLeftover);
             s.step(1);
         }},
        {"focus lost, paused, the clock slowed, random numbers drawn",
         [](GameSession& s) {
             s.startUp();
             s.enterGame();
             s.backend().focus(false);
             s.backend().pause(true);
             s.step(1);
             platform::Time::setTimeScale(0.25f);
             for (int i = 0; i < 100; ++i) platform::Random::range(0, 1000);
         }},
        {"input, a focus loss and a quit queued and never polled, the clock moved, the screen resized",
         [](GameSession& s) {
             s.startUp();
             s.backend().advance(30);
             s.backend().setScreenSize({300, 200});
             s.backend().focus(false);
             s.backend().key(platform::Key::Escape);
             s.backend().quit();
         }},
        {"a frame observer that writes the store, a quit requested",
         [](GameSession& s) {
             s.startUp();
             s.engine().setFrameObserver([](bool) { markLeftover(); });
             s.engine().requestQuit();
         }},
    };
    return cases;
}

class EngineResetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::DateTime::setClockForTests([] { return platform::DateTime{2027, 1, 2, 20, 0, 0}; });
    }
    void TearDown() override { platform::DateTime::setClockForTests(nullptr); }
};

TEST_F(EngineResetTest, AGameAfterAResetIsTheGameOfAFreshEngine) {
    const platform::PreferenceMap stored = gameInProgress();
    // The first games of a process wait for the sounds its workers make (kept for the
    // process, as in the game); once they are made, every game runs the same. A loaded
    // machine can keep them in the making past a whole game, so they are awaited here.
    sounds::gameSounds();
    sounds::gameMusic().gamePlayMusic.wait();
    sounds::gameMusic().menuMusic.wait();
    {
        GameSession warm(stored);
        playScriptedGame(warm);
    }
    Outcome fresh;
    {
        GameSession session(stored);
        fresh = playScriptedGame(session);
    }
    ASSERT_TRUE(fresh.saved.count("GAME_DATA"));
    // The game scene came in and every move of the script was made.
    ASSERT_EQ(fresh.moves, 4);
    testsupport::SessionEngine reused;
    for (const Leftover& leftover : leftovers()) {
        SCOPED_TRACE(leftover.what);
        {
            GameSession before(stored, &reused);
            leftover.leave(before);
        }
        GameSession after(stored, &reused);
        const Outcome outcome = playScriptedGame(after);
        EXPECT_FALSE(outcome.saved.count("LEFTOVER"));
        EXPECT_EQ(differingKeys(outcome.saved, fresh.saved), std::vector<std::string>{});
        EXPECT_TRUE(outcome.analytics == fresh.analytics);
        EXPECT_EQ(outcome.gameTime, fresh.gameTime);
        EXPECT_EQ(outcome.moves, fresh.moves);
    }
}

// Allocations and frees made by this thread while a count is on; other threads (the
// sounds' workers) are not counted.
thread_local bool t_counting = false;
std::atomic<long> g_unfreed{0};
void countMalloc(const volatile void*, std::size_t) {
    if (t_counting) ++g_unfreed;
}
void countFree(const volatile void*) {
    if (t_counting) --g_unfreed;
}

// How many more allocations than frees `run` makes on this thread.
long unfreedBy(const std::function<void()>& run) {
    g_unfreed = 0;
    t_counting = true;
    run();
    t_counting = false;
    return g_unfreed;
}

// A fuzz run takes a game that allocates more than it frees for a leak and plays it again
// to make sure: a game on a reused engine must leave no allocation of its own for the next
// game to free, whichever kind of game came before (one resumed, with focus lost and
// moves; one whose stored text is discarded at start-up).
TEST_F(EngineResetTest, AGameOnAReusedEngineFreesWhatItAllocates) {
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "built without the sanitizers";
    static bool installed = __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree) != 0;
    ASSERT_TRUE(installed);
    const platform::PreferenceMap stored = gameInProgress();
    const platform::PreferenceMap damaged{{"GAME_DATA", std::string("<gameData><block row=")}};
    sounds::gameSounds();
    sounds::gameMusic().gamePlayMusic.wait();
    sounds::gameMusic().menuMusic.wait();
    testsupport::SessionEngine reused;
    const auto resumedGame = [&] {
        GameSession session(stored, &reused);
        playScriptedGame(session);
    };
    const auto discardedGame = [&] {
        GameSession session(damaged, &reused);
        session.startUp();
    };
    // The first games make what the process keeps (caches, buffers at their size).
    resumedGame();
    discardedGame();
    resumedGame();
    EXPECT_EQ(unfreedBy(discardedGame), 0) << "a discarded game after a resumed one";
    EXPECT_EQ(unfreedBy(resumedGame), 0) << "a resumed game after a discarded one";
    EXPECT_EQ(unfreedBy(resumedGame), 0) << "a resumed game after another";
    EXPECT_EQ(unfreedBy(discardedGame), 0) << "a discarded game after a resumed one, again";
}

TEST_F(EngineResetTest, AResetEngineHoldsWhatAFreshOneHolds) {
    const platform::PreferenceMap stored = gameInProgress();
    testsupport::SessionEngine reused;
    {
        GameSession before(stored, &reused);
        leftovers()[1].leave(before);
        platform::Time::setTimeScale(0.5f);
    }
    GameSession after({}, &reused);
    platform::Engine& engine = after.engine();
    EXPECT_TRUE(engine.scenes().roots().empty());
    EXPECT_EQ(engine.scenes().activeName(), "");
    EXPECT_FALSE(engine.scenes().hasLoadInProgress());
    EXPECT_EQ(engine.scheduler().taskCount(), 0u);
    EXPECT_FALSE(engine.queue().hasItems());
    ASSERT_NE(platform::Tweens::current(), nullptr);
    EXPECT_EQ(platform::Tweens::current()->activeCount(), 0u);
    EXPECT_EQ(engine.time().frame(), 0u);
    EXPECT_EQ(engine.time().gameTime(), 0.0);
    EXPECT_EQ(engine.time().scale(), 1.0f);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_TRUE(after.savedValues().empty());
    EXPECT_TRUE(after.fakes().analytics->events().empty());
    // The scene builders were made anew with the session: both scenes load.
    EXPECT_TRUE(engine.scenes().hasScene("MainMenu"));
    EXPECT_TRUE(engine.scenes().hasScene("MainGame"));
}

} // namespace
