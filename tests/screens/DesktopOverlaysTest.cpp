/*
 * Runs the leaderboard and toast overlays on a real engine with the desktop services installed,
 * and checks what they show, what they draw and which presses they take. Tests call a service,
 * step frames, then read the overlay through its static `Instance`. Only the MainMenu scene builds
 * the overlays; MainGame has just a backdrop, so an overlay seen there has outlived the scene that
 * made it. Leaderboard reads finish on a worker, so that test polls frame by frame, whereas
 * achievements and toasts are checked straight after the call.
 */
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/drawing/Renderer.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/Services.h"
#include "platform/services/Toast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiRaycast.h"
#include "scenes/OverlaySetup.h"
#include "screens/LeaderboardOverlay.h"
#include "screens/ToastOverlay.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using platform::SceneObject;

namespace {

// Keeps the sprite paths of the latest frame in drawing order, so the front of the list lies at
// the bottom of the picture and the back on top. Text and clips leave no trace in it.
class SpriteRecorder final : public platform::drawing::Renderer {
  public:
    void beginFrame(platform::Color) override { sprites.clear(); }
    void drawSprite(const platform::Sprite& sprite, const platform::drawing::DrawQuad&,
                    platform::Color) override {
        sprites.push_back(sprite.path);
    }
    void drawText(const platform::drawing::TextRun&, const platform::drawing::DrawQuad&,
                  platform::Color) override {}
    void pushClip(platform::Rect) override {}
    void popClip() override {}
    void endFrame() override {}

    std::vector<std::string> sprites;
};

// A full-window image with a different sprite for each scene, so the recorded drawing tells which
// scene lies underneath.
void addBackdrop(platform::Scene& scene, const char* sprite) {
    auto& root = scene.createRoot("Backdrop");
    root.rect().setStretched();
    root.addComponent<platform::Image>().setSprite({sprite});
}

class DesktopOverlaysTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::DesktopServiceOptions options;
        // The same id that the test passes to `reportScore`.
        options.leaderboardId = "board";
        desktop = platform::Services::installDesktop(folder.path(), std::move(options));
        engine->scenes().registerScene("MainMenu", [](platform::Scene& scene) {
            addBackdrop(scene, "ui/background.svg");
            scenes::addLeaderboardOverlay(scene);
            scenes::addToastOverlay(scene);
        });
        engine->scenes().registerScene(
            "MainGame", [](platform::Scene& scene) { addBackdrop(scene, "ui/board_frame.svg"); });
        load("MainMenu");
    }
    void TearDown() override {
        // Engine before services, so that the overlays are torn down while the services still
        // exist.
        EngineFixture::TearDown();
        platform::Services::reset();
    }

    void load(const char* name) {
        platform::SceneManager::loadScene(name);
        // Loading takes effect as frames run, so callers can use the new scene once this returns.
        step(2);
    }
    // Press and release each get a frame of their own, so the UI sees them as two separate events.
    void tap(platform::Vec2 screen) {
        backend.pointer(platform::PointerPhase::Down, screen);
        step();
        backend.pointer(platform::PointerPhase::Up, screen);
        step();
    }
    static platform::Vec2 centre() { return platform::Canvas::canvasToScreen({0, 0}); }
    // False for a press that hits nothing and when no overlay exists, so it can be asked at any
    // point of an overlay's life.
    static bool inOverlay(const SceneObject* hit) {
        const LeaderboardOverlay* overlay = LeaderboardOverlay::Instance.get();
        return hit && overlay && hit->isDescendantOf(overlay->sceneObject());
    }
    LeaderboardOverlay& board() { return *LeaderboardOverlay::Instance; }

    testsupport::TempFolder folder;
    platform::DesktopServices desktop;
};

TEST_F(DesktopOverlaysTest, TheLeaderboardListsTheBestScoresWithTheirDates) {
    // Reported out of order on purpose: the rows must come out as 900, 500, 300, which puts 300 at
    // index 2 as "3." and leaves index 3 empty.
    for (int score : {300, 900, 500})
        desktop.gamesService->reportScore(score, "board", {});
    step();
    desktop.gamesService->showLeaderboard();
    // The file is read on a worker; the board opens in a frame after the read.
    for (int i = 0; i < 5000 && !board().IsOpen(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(board().IsOpen());
    EXPECT_EQ(board()._title->text(), "Leaderboard");
    EXPECT_EQ(board()._scoreRows[0]->text(), "1.  900");
    EXPECT_EQ(board()._scoreRows[2]->text(), "3.  300");
    // The scores were reported moments ago, so the row must carry the current date as the overlay
    // writes it.
    EXPECT_EQ(board()._dateRows[0]->text(), LeaderboardOverlay::dateText(platform::DateTime::now()));
    EXPECT_EQ(board()._scoreRows[3]->text(), "");
    EXPECT_FALSE(board()._message->sceneObject().activeSelf());
}

TEST_F(DesktopOverlaysTest, AchievementsShowTheMessageInPlaceOfTheRows) {
    desktop.gamesService->showAchievements();
    // No frame is stepped in between: the achievements panel opens within the call itself.
    ASSERT_TRUE(board().IsOpen());
    EXPECT_EQ(board()._message->text(), "No achievements yet.");
    EXPECT_TRUE(board()._message->sceneObject().activeSelf());
    EXPECT_FALSE(board()._scoreRows[0]->sceneObject().activeSelf());
}

TEST_F(DesktopOverlaysTest, TheOverlaySurvivesLoadsStaysOnTopAndClosesOnATap) {
    // The address is kept to prove that the first overlay is the one that lives on. Loading
    // MainMenu again runs its builder again, which adds a second overlay, and that copy must be
    // the one to go.
    SceneObject* overlayRoot = &board().sceneObject();
    load("MainGame");
    load("MainMenu"); // its copy removes itself
    load("MainGame");
    ASSERT_TRUE(LeaderboardOverlay::Instance);
    EXPECT_EQ(&board().sceneObject(), overlayRoot);

    desktop.gamesService->showAchievements();
    EXPECT_TRUE(inOverlay(platform::raycastUi(centre()))) << "the overlay takes the press over the new scene";
    SpriteRecorder recorder;
    platform::UiDrawer drawer(*engine, recorder);
    drawer.drawNow();
    // The first sprite drawn is the bottom one: MainGame's backdrop, so the old menu's is no
    // longer drawn beneath.
    EXPECT_EQ(recorder.sprites.front(), "ui/board_frame.svg");
    // The overlay's card and its close button (face, edge, icon) come last, over the new scene.
    ASSERT_GE(recorder.sprites.size(), 4u);
    // Counted from the end, since what matters is that nothing is drawn after these four. The size
    // check above keeps the unsigned `size() - 4` from wrapping round.
    EXPECT_EQ(recorder.sprites[recorder.sprites.size() - 4], "ui/card_tall.svg");
    EXPECT_EQ(recorder.sprites[recorder.sprites.size() - 3], "ui/button_round.svg");
    EXPECT_EQ(recorder.sprites[recorder.sprites.size() - 2], "ui/edge_round_small.svg");
    EXPECT_EQ(recorder.sprites.back(), "icons/icon_close.svg");

    // The offset is added after the conversion, so it is 500 screen pixels, not canvas units.
    tap(centre() + platform::Vec2{0, 500});
    EXPECT_FALSE(board().IsOpen());
    EXPECT_FALSE(inOverlay(platform::raycastUi(centre()))) << "a closed overlay takes nothing";
}

TEST_F(DesktopOverlaysTest, ARemovedOverlayIsNoLongerAskedToShow) {
    platform::destroy(board().sceneObject());
    // Lets a frame pass after the removal before the service is asked to show anything.
    step();
    std::vector<std::string> lines;
    auto previous = platform::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    desktop.gamesService->showLeaderboard();
    // Put back before the check, because the sink holds a reference to the local `lines`.
    platform::setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"Leaderboard: nothing to show it on"}));
}

TEST_F(DesktopOverlaysTest, AToastShowsItsTextThenFadesOnRealTime) {
    ToastOverlay& toast = *ToastOverlay::Instance;
    EXPECT_FALSE(toast.IsShowing());
    // Game time stands still from here on, so the toast can only run out if it counts real time.
    platform::Time::setTimeScale(0);
    platform::Services::toast().show("Link copied", 2);
    ASSERT_TRUE(toast.IsShowing());
    EXPECT_EQ(toast._text->text(), "Link copied");
    // The toast leaves the leaderboard closed: a press in the middle does not land on it.
    EXPECT_FALSE(inOverlay(platform::raycastUi(centre())));
    // The toast was asked to stay 2 seconds. At 1.9 it is still fully opaque, at 2.2 it is partly
    // faded, and a further `kFadeSeconds` takes it past the end of the fade at 2 + `kFadeSeconds`.
    // The middle check needs a fade longer than 0.2 seconds.
    stepSeconds(1.9);
    EXPECT_EQ(toast._pill->alpha(), 1.0f);
    stepSeconds(0.3);
    EXPECT_TRUE(toast.IsShowing());
    EXPECT_LT(toast._pill->alpha(), 1.0f);
    stepSeconds(ToastOverlay::kFadeSeconds);
    EXPECT_FALSE(toast.IsShowing());
}

} // namespace
