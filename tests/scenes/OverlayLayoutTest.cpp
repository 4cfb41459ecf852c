// Where the overlays of the composed scenes sit on a screen of the reference size: the
// game-over panel at rest and at its waiting places, the leaderboard card's close hint, and
// the toast's pill art.
#include "platform/core/DateTime.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ScoreEntry.h"
#include "platform/ui/Text.h"
#include "play/GamePlay.h"
#include "scenes/Scenes.h"
#include "screens/GameOver.h"
#include "screens/LeaderboardOverlay.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using testsupport::canvasBox;

// Half of the 720 by 1280 reference screen. The canvas has its origin in the middle, so the
// visible part runs from -360 to 360 across and from -640 to 640 up.
constexpr float kHalfWidth = 360;
constexpr float kHalfHeight = 640;

// Shared edges count as contained and there is no tolerance, so an inner box that sticks out by
// any amount fails.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Being past one side is enough, and touching it counts: a box whose bottom is at y = 640 is off,
// one at 639 is not.
bool offScreen(const Rect& r) {
    return r.y >= kHalfHeight || r.y + r.height <= -kHalfHeight || r.x >= kHalfWidth || r.x + r.width <= -kHalfWidth;
}

using testsupport::findIn;

// Begins in the menu. Tests of the game-over panel call enterGame first, since gameOver stays null
// until then; the leaderboard test needs no game scene.
class OverlayLayout : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend.setScreenSize({720, 1280});
        scenes::registerScenes(engine->scenes());
        engine->scenes().requestLoad("MainMenu");
        step(2);
    }

    void enterGame() {
        engine->scenes().requestLoad("MainGame");
        step(2);
        ASSERT_EQ(engine->scenes().activeName(), "MainGame");
        gameOver = GamePlay::Instance->_gameOverController.get();
        ASSERT_NE(gameOver, nullptr);
    }
    // Searches the scene's roots in order and keeps the first match. A missing name is recorded as
    // a failure, and the first root is returned in its place so that the reference stays valid.
    SceneObject& part(std::string_view name) {
        SceneObject* found = nullptr;
        for (auto& root : engine->scenes().roots())
            if (!found) found = findIn(*root, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *engine->scenes().roots().front();
    }
    // Measures the direct children only, each by its own box, because the block itself may be
    // larger or smaller than what it holds.
    std::vector<Rect> boxesUnder(SceneObject& root) {
        std::vector<Rect> boxes;
        for (std::size_t i = 0; i < root.childCount(); ++i) boxes.push_back(canvasBox(root.child(i)));
        return boxes;
    }

    GameOver* gameOver = nullptr;
};

TEST_F(OverlayLayout, AtRestTheScoreCardCoversTheWholeTopBar) {
    enterGame();
    gameOver->Show(1851, false);
    // Gives the entrance time to finish, so the boxes are measured at rest and not on their way.
    stepSeconds(2);
    const Rect card = canvasBox(*part("TopInfoPanel").findChild("Card"));
    for (const char* name : {"Crown", "txtBestScore", "PauseButton"}) {
        const Rect under = canvasBox(part(name));
        EXPECT_TRUE(contains(card, under)) << name << " peeks out beside the card";
    }
}

TEST_F(OverlayLayout, TheSmallButtonCaptionsOfTheGameOverPanelKeepApart) {
    enterGame();
    gameOver->Show(0, false);
    stepSeconds(2);
    SceneObject& group = part("ButtonGroup");
    // Listed from left to right, because each caption is compared with the next one only. If one
    // ends at x = -80, its neighbour must start at -64 or further right.
    const char* captions[] = {"RankingCaption", "ReviewCaption", "WatchCaption"};
    for (std::size_t i = 0; i + 1 < std::size(captions); ++i) {
        const Rect left = canvasBox(*group.findChild(captions[i]));
        const Rect right = canvasBox(*group.findChild(captions[i + 1]));
        EXPECT_GE(right.x - (left.x + left.width), 16.0f) << captions[i] << " runs into " << captions[i + 1];
    }
}

TEST_F(OverlayLayout, AtTheirWaitingPlacesTheScoreCardAndEveryButtonAreOffScreen) {
    enterGame();
    gameOver->Show(0, false);
    step(1); // the entrance has placed both blocks at their starting places
    for (const char* block : {"TopInfoPanel", "ButtonGroup"})
        for (const Rect& box : boxesUnder(part(block))) EXPECT_TRUE(offScreen(box)) << block << " entering";
    // The panel comes to rest first, so that the second check sees the places it left for and not
    // the ones it started from.
    stepSeconds(2);
    gameOver->hideAnimation();
    stepSeconds(1);
    for (const char* block : {"TopInfoPanel", "ButtonGroup"})
        for (const Rect& box : boxesUnder(part(block))) EXPECT_TRUE(offScreen(box)) << block << " after leaving";
}

TEST_F(OverlayLayout, TheLeaderboardSaysHowToCloseItBelowItsLastRow) {
    ASSERT_TRUE(LeaderboardOverlay::Instance);
    // Fills as many entries as the overlay has rows, so the hint is tested against a full list,
    // where the last row is in use.
    std::vector<platform::ScoreEntry> ten(LeaderboardOverlay::kRows, platform::ScoreEntry{1234, {}});
    LeaderboardOverlay::Instance->showScores(ten);
    step(1);
    SceneObject& hint = part("CloseHint");
    ASSERT_NE(hint.getComponent<platform::Text>(), nullptr);
    EXPECT_EQ(hint.getComponent<platform::Text>()->text(), "Tap anywhere to close");
    EXPECT_TRUE(hint.activeInHierarchy());
    const Rect box = canvasBox(hint);
    EXPECT_TRUE(contains(canvasBox(*part("LeaderboardOverlay").findChild("Panel")->findChild("Card")), box));
    // Rows are numbered from 0, so with ten rows the last is Score_9.
    const Rect lastRow = canvasBox(part("Score_" + std::to_string(LeaderboardOverlay::kRows - 1)));
    // With y growing upward, the hint's top edge must be at or under the bottom edge of the last
    // row.
    EXPECT_LE(box.y + box.height, lastRow.y);
}

// Reads the art as text and needs no engine or scene.
TEST(ToastArt, ThePillBehindTheTextIsOpaqueSoNothingBelowShowsThrough) {
    std::ifstream file(std::string(VORNEL_ASSET_DIR) + "/ui/toast.svg");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // The body is the filled rect that is neither the drop shadow (black) nor the outline.
    const std::regex body(R"re(<rect[^>]*fill="#0b0f1e"[^>]*/>)re");
    std::smatch match;
    // Kept in a named string because the match holds iterators into it and would dangle if the
    // text were a temporary.
    const std::string svg = text.str();
    // The pattern cannot run past a closing bracket, so the match is a single rect element and the
    // opacity found below belongs to it.
    ASSERT_TRUE(std::regex_search(svg, match, body));
    const std::string rect = match.str();
    std::smatch opacity;
    // SVG fills are opaque by default, so an element without the attribute passes. If it is there,
    // its number must be 1: a value of 0.9 fails.
    if (std::regex_search(rect, opacity, std::regex(R"re(fill-opacity="([0-9.]+)")re"))) {
        EXPECT_EQ(std::stod(opacity[1].str()), 1.0) << rect;
    }
}

} // namespace
