// The look's other switches: high contrast and less motion follow the desktop unless the
// player turns them on or off, patterns are the player's alone; each is kept in the store.
// What they change in the game: patterned and outlined cell pictures, a burst that fades
// where it stands and a Play button that no longer tilts.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/GameBlockColors.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenarios/GameFixture.h"
#include "screens/GameLook.h"
#include "support/fakes/FakeAppearance.h"

#include <set>
#include <string>

namespace {

using platform::ColorScheme;

// Checks the three look switches from the settings card down to the store, and from the look down
// to what is drawn. Presses are read back as captions and stored numbers, while the desktop's
// wishes are played in through the fake appearance service. The picture tests compare sprite
// paths, and the motion test compares scale, angle and alpha part of the way through an animation.
// After a change of look the tests run a frame before reading pictures.
class LookSwitchesTest : public testsupport::GameFixture {
  protected:
    std::string captionOf(std::string_view name) {
        return findIn(*findObject(name), "Caption")->getComponent<platform::Text>()->text();
    }
    std::string pictureOf(platform::SceneObject& object) {
        return object.getComponent<platform::Image>()->sprite().path;
    }
    // Judges the piece by its first cell picture. A slot without a piece gives an empty path, so
    // the comparison fails instead of dereferencing null.
    std::string pieceCellPicture(int slotIndex) {
        Block* piece = slot(slotIndex).getComponentInChildren<Block>();
        return piece ? piece->cellImages().front()->sprite().path : "";
    }
};

struct SwitchCase {
    const char* button;
    const char* key;
    const char* captions[3]; // after none, one and two presses
};

TEST_F(LookSwitchesTest, EachSwitchMovesOnAndIsStored) {
    // Contrast and motion have three states, so two presses end on the third, stored as 2.
    // Patterns has only two, so its second press is back at Off, stored as 0.
    const SwitchCase cases[] = {
        {"ContrastSwitch", "HIGH_CONTRAST", {"Contrast: System", "Contrast: High", "Contrast: Normal"}},
        {"MotionSwitch", "LESS_MOTION", {"Motion: System", "Motion: Less", "Motion: Full"}},
        {"PatternsSwitch", "PATTERNS", {"Patterns: Off", "Patterns: On", "Patterns: Off"}},
    };
    openSettings();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(captionOf(c.button), c.captions[0]);
        tap(findObject(c.button));
        EXPECT_EQ(captionOf(c.button), c.captions[1]);
        // The default of -1 is no state of a switch, so a key that was never written cannot pass
        // for a stored 0.
        EXPECT_EQ(platform::Prefs::getInt(c.key, -1), 1);
        tap(findObject(c.button));
        EXPECT_EQ(captionOf(c.button), c.captions[2]);
    }
    EXPECT_FALSE(GameLook::Instance->IsHighContrast());
    EXPECT_FALSE(GameLook::Instance->IsLessMotion());
    EXPECT_FALSE(GameLook::Instance->Patterns());
    EXPECT_EQ(platform::Prefs::getInt("HIGH_CONTRAST", -1), 2);
    EXPECT_EQ(platform::Prefs::getInt("PATTERNS", -1), 0);
}

TEST_F(LookSwitchesTest, TheDesktopDecidesUntilThePlayerDoesAndTheChoiceComesBack) {
    // The second field is the desktop's wish for high contrast and the third its wish for less
    // motion.
    fakes.appearance->set({ColorScheme::Dark, true, true});
    openSettings();
    EXPECT_TRUE(GameLook::Instance->IsHighContrast());
    EXPECT_TRUE(GameLook::Instance->IsLessMotion());
    fakes.appearance->set({ColorScheme::Dark, false, false});
    EXPECT_FALSE(GameLook::Instance->IsHighContrast());

    // Stored choices win over the desktop at the next start.
    fakes = testsupport::installFakeServices();
    startEngine();
    scenes::registerScenes(engine->scenes());
    memoryStore->setInt("HIGH_CONTRAST", 2);
    memoryStore->setInt("LESS_MOTION", 1);
    memoryStore->setInt("PATTERNS", 1);
    // The desktop asks for the opposite of both stored choices: contrast on against a stored 2
    // (Normal), less motion off against a stored 1 (Less). The results below can therefore come
    // only from the store.
    fakes.appearance->set({ColorScheme::Dark, true, false});
    openSettings();
    EXPECT_FALSE(GameLook::Instance->IsHighContrast());
    EXPECT_TRUE(GameLook::Instance->IsLessMotion());
    EXPECT_TRUE(GameLook::Instance->Patterns());
    EXPECT_EQ(captionOf("ContrastSwitch"), "Contrast: Normal");
    EXPECT_EQ(captionOf("MotionSwitch"), "Motion: Less");
    EXPECT_EQ(captionOf("PatternsSwitch"), "Patterns: On");
}

TEST_F(LookSwitchesTest, PatternsGiveEachColourItsOwnSymbolAndHighContrastOutlinesTheCells) {
    startGame();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(pieceCellPicture(0), "ui/cell.svg");
    EXPECT_EQ(pictureOf(cell(0, 0)), "ui/cell.svg");

    GameLook::Instance->SetPatterns(true);
    std::set<std::string> symbols;
    for (int k = 0; k < 9; ++k) {
        // Fills nine cells of one row with the first nine dark theme colours, so that palette
        // needs at least nine entries. Cell (0, 0) stays empty for comparison.
        BlockManager::Instance->setCell(9, k, true, GameBlockColors::Instance->DarkThemeBlockColorData()[k].color);
    }
    step();
    for (int k = 0; k < 9; ++k) symbols.insert(pictureOf(cell(9, k)));
    // The set drops equal paths, so nine entries mean that no two colours share a picture.
    EXPECT_EQ(symbols.size(), 9u) << "one symbol per colour";
    EXPECT_EQ(pictureOf(cell(0, 0)), "ui/cell.svg") << "empty cells carry none";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // path begins with this folder.
    EXPECT_EQ(pieceCellPicture(0).rfind("ui/patterns/", 0), 0u) << pieceCellPicture(0);

    fakes.appearance->set({ColorScheme::Dark, true, false});
    step();
    EXPECT_EQ(pictureOf(cell(0, 0)), "ui/outlined/cell.svg");
    EXPECT_EQ(pictureOf(cell(9, 0)).rfind("ui/outlined/", 0), 0u);

    GameLook::Instance->SetPatterns(false);
    fakes.appearance->set({ColorScheme::Dark, false, false});
    step();
    EXPECT_EQ(pictureOf(cell(9, 0)), "ui/cell.svg");
    EXPECT_EQ(pieceCellPicture(0), "ui/cell.svg");
}

TEST_F(LookSwitchesTest, LessMotionFadesTheBurstWhereItStandsAndStillsThePlayButton) {
    // Each pass builds new fakes and a new engine, so nothing of the full motion run carries over
    // into the other.
    for (bool less : {false, true}) {
        SCOPED_TRACE(less ? "less motion" : "full motion");
        fakes = testsupport::installFakeServices();
        startEngine();
        scenes::registerScenes(engine->scenes());
        fakes.appearance->set({ColorScheme::Dark, false, less});
        engine->scenes().requestLoad("MainMenu");
        step(2);
        // The button's first tilt starts 3 s after its first run, so 3.1 s lands inside it.
        stepSeconds(3.1);
        EXPECT_EQ(findObject("PlayButton")->rect().localEulerAngles().z != 0, !less);

        startGame();
        platform::SceneObject* sample = findObject("sampleBlock");
        ASSERT_NE(sample, nullptr);
        platform::SceneObject& burst = platform::instantiate(*sample, sample->parent());
        burst.setActive(true);
        // Six frames are 0.1 s, early enough to catch the burst under way.
        step(6);
        // Comparing with !less lets one line serve both passes: the burst must have shrunk with
        // full motion and must keep its size with less.
        EXPECT_EQ(burst.rect().localScale().x < 1, !less);
        EXPECT_EQ(burst.rect().localEulerAngles().z != 0, !less);
        EXPECT_EQ(burst.getComponent<platform::Image>()->color().a < 1, less);
    }
}

} // namespace
