// The light and dark themes: the settings' choice is kept in the store, System follows the
// desktop live, and every screen, the board and the pieces take the shown theme's colours
// and pictures; pieces and cells placed in one theme show in the other's counterpart.
#include "board/Block.h"
#include "board/BlockManager.h"
#include "board/GameBlockColors.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenarios/GameFixture.h"
#include "scenes/GameColors.h"
#include "scenes/GameLayout.h"
#include "scenes/MenuLayout.h"
#include "scenes/StatisticsLayout.h"
#include "scenes/ThemePalette.h"
#include "screens/GameLook.h"
#include "screens/StatisticsOverlay.h"
#include "support/fakes/FakeAppearance.h"

#include <string>

namespace {

using platform::AppearancePreference;
using platform::ColorScheme;

// The helpers look objects up by name and use the result without a null check, so the screen that
// holds the object must be loaded before any of them is called.
class ThemeTest : public testsupport::GameFixture {
  protected:
    std::string spriteOf(std::string_view name) {
        return findObject(name)->getComponent<platform::Image>()->sprite().path;
    }
    platform::Color textColorOf(std::string_view name) {
        return findObject(name)->getComponent<platform::Text>()->color();
    }
    // The search starts at ThemeSwitch, so a Caption belonging to some other control cannot be
    // picked up by mistake.
    std::string themeCaption() {
        return findIn(*findObject("ThemeSwitch"), "Caption")->getComponent<platform::Text>()->text();
    }
    // The second field is high contrast, as the statistics test shows, and stays off here. With a
    // scene already open, a test has to step the engine after this call before it reads colours or
    // pictures.
    void desktop(ColorScheme scheme) { fakes.appearance->set({scheme, false, false}); }
    // Compares the three channels exactly and leaves alpha out, so an element drawn partly
    // transparent still matches its palette entry.
    static bool sameInk(platform::Color a, platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(ThemeTest, TheSettingsChoiceMovesOnIsStoredAndShown) {
    openSettings();
    EXPECT_EQ(themeCaption(), "Theme: System");
    // The choice starts as System and the fake desktop does not ask for light, so the dark look is
    // expected before the first tap.
    EXPECT_FALSE(GameLook::Instance->IsLight());

    tap(findObject("ThemeSwitch"));
    EXPECT_EQ(themeCaption(), "Theme: Light");
    // The stored numbers are 1 for Light, 2 for Dark and 0 for System, and each tap moves one on.
    // Reading with a default of -1 tells a key that was never written from a stored 0, which
    // matters at the last step, where the choice wraps round to System.
    EXPECT_EQ(platform::Prefs::getInt("THEME", -1), 1);
    EXPECT_TRUE(GameLook::Instance->IsLight());
    EXPECT_EQ(spriteOf("Background"), "ui/light/background.svg");
    EXPECT_EQ(spriteOf("SettingPanel"), "ui/light/card_tall.svg");
    EXPECT_TRUE(sameInk(findIn(*findObject("SettingPanel"), "Title")->getComponent<platform::Text>()->color(),
                        scenes::kLightInk));

    tap(findObject("ThemeSwitch"));
    EXPECT_EQ(themeCaption(), "Theme: Dark");
    EXPECT_EQ(platform::Prefs::getInt("THEME", -1), 2);
    EXPECT_EQ(spriteOf("Background"), "ui/background.svg");

    tap(findObject("ThemeSwitch"));
    EXPECT_EQ(themeCaption(), "Theme: System");
    EXPECT_EQ(platform::Prefs::getInt("THEME", -1), 0);
}

// One start of the game: the number found in the store, what the desktop asks for, and the look
// and caption expected from the two.
struct StoredCase {
    int stored;
    ColorScheme desktop;
    bool light;
    const char* caption;
};

TEST_F(ThemeTest, AStoredChoiceComesBackAtTheNextStartWhateverTheDesktopSays) {
    // In the first two rows the desktop asks for the opposite of the stored choice, so only the
    // store can give the expected look. In the others the desktop decides, and NoPreference comes
    // out dark.
    const StoredCase cases[] = {
        {1, ColorScheme::Dark, true, "Theme: Light"},
        {2, ColorScheme::Light, false, "Theme: Dark"},
        {0, ColorScheme::Light, true, "Theme: System"},
        {0, ColorScheme::NoPreference, false, "Theme: System"},
        {7, ColorScheme::Light, true, "Theme: System"}, // an unknown value reads as System
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case gets new fakes and a new engine, so no choice carries over from the row
        // before. The stored number and the desktop are set before openSettings, so that the
        // screen opens onto them instead of seeing them change.
        fakes = testsupport::installFakeServices();
        startEngine();
        scenes::registerScenes(engine->scenes());
        memoryStore->setInt("THEME", c.stored);
        desktop(c.desktop);
        openSettings();
        EXPECT_EQ(GameLook::Instance->IsLight(), c.light);
        EXPECT_EQ(themeCaption(), c.caption);
        EXPECT_EQ(spriteOf("Background"), c.light ? "ui/light/background.svg" : "ui/background.svg");
    }
}

TEST_F(ThemeTest, SystemFollowsTheDesktopLiveOnEveryScreen) {
    openMenu();
    // Everything below depends on the game hearing of desktop changes, so the test stops here if
    // nothing is watching for them.
    ASSERT_TRUE(fakes.appearance->watched());
    desktop(ColorScheme::Light);
    step();
    EXPECT_EQ(spriteOf("Background"), "ui/light/background.svg");
    EXPECT_TRUE(sameInk(textColorOf("BestScore"), scenes::kLightAmber));
    EXPECT_TRUE(sameInk(findIn(*findObject("MainMenu"), "Title")->getComponent<platform::Text>()->color(),
                        scenes::kLightInk));

    tap(findObject("PlayButton"));
    // Waits for the game scene for at most 600 steps and leaves the loop as soon as it is up. The
    // assertion after it ends the test on a timeout, before any cell is looked up.
    for (int i = 0; i < 600 && !inGame(); ++i) step();
    step(2);
    ASSERT_TRUE(inGame());
    EXPECT_EQ(spriteOf("Background"), "ui/light/background.svg");
    EXPECT_EQ(spriteOf("BoardFrame"), "ui/light/board_frame.svg");
    // Nothing has been placed yet, so the cell shows the empty colour. GamePlay's own empty colour
    // has to change with it, or cells emptied later would not match the rest of the board.
    EXPECT_TRUE(sameInk(cell(4, 4).getComponent<platform::Image>()->color(), scenes::kLightEmptyCell));
    EXPECT_TRUE(sameInk(GamePlay::Instance->BlockColor(), scenes::kLightEmptyCell));

    // The scene is not loaded again between the two themes, so the board already on screen has to
    // be recoloured in place.
    desktop(ColorScheme::Dark);
    step();
    EXPECT_EQ(spriteOf("Background"), "ui/background.svg");
    EXPECT_TRUE(sameInk(cell(4, 4).getComponent<platform::Image>()->color(), scenes::layout::kEmptyCellColor));
    EXPECT_TRUE(sameInk(textColorOf("txtScore"), scenes::layout::kScoreColor));
}

// The statistics screen follows the desktop while it is shown, the charts it made as it
// opened too, and they are made in the look shown when it opens again.
TEST_F(ThemeTest, TheStatisticsScreenAndItsChartsFollowTheDesktopLive) {
    // The scores run from 100 to 650 in steps of 50, so the last game equals the best score stored
    // below. Both are stored before the screen opens, because the charts are made at that moment.
    for (int i = 0; i < 12; ++i) memoryStore->recordGame({"2026-12-01 10:00:00", 100 + 50 * i, std::nullopt});
    memoryStore->setInt("BEST_SCORE", 650);
    openMenu();
    tap(findObject("StatsButton"));
    ASSERT_TRUE(StatisticsOverlay::Instance->IsOpen());
    // These references are taken once and used through every change of look, and plot is read
    // again after the screen has been closed and reopened, so the objects must survive all of
    // that.
    platform::SceneObject& screen = *findObject("StatisticsOverlay");
    platform::SceneObject& plot = *findIn(screen, "Plot");
    const auto colorOf = [&](platform::SceneObject& parent, const char* name) {
        return findIn(parent, name)->getComponent<platform::Graphic>()->color();
    };
    // The pointer to member names one of the four looks, so a single row can pick the matching
    // entry out of every LookColors constant checked in the loop.
    struct Shown {
        ColorScheme desktop;
        bool highContrast;
        platform::Color LookColors::*look;
        const char* card;
    };
    // The scheme flips at every row, so each row forces a visible change. The card's picture
    // depends on the scheme alone, while the chart colours depend on contrast as well.
    const Shown looks[] = {
        {ColorScheme::Light, false, &LookColors::light, "ui/light/card_tall.svg"},
        {ColorScheme::Dark, true, &LookColors::darkHigh, "ui/card_tall.svg"},
        {ColorScheme::Light, true, &LookColors::lightHigh, "ui/light/card_tall.svg"},
        {ColorScheme::Dark, false, &LookColors::dark, "ui/card_tall.svg"},
    };
    namespace stats = scenes::stats;
    for (const Shown& look : looks) {
        SCOPED_TRACE(look.card);
        fakes.appearance->set({look.desktop, look.highContrast, false});
        step();
        EXPECT_EQ(findIn(screen, "Card")->getComponent<platform::Image>()->sprite().path, look.card);
        EXPECT_TRUE(sameInk(colorOf(plot, "Bar"), stats::kBar.*look.look));
        EXPECT_TRUE(sameInk(colorOf(plot, "MovingAverage"), stats::kAverage.*look.look));
        EXPECT_TRUE(sameInk(colorOf(plot, "Dash"), stats::kBest.*look.look));
        EXPECT_TRUE(sameInk(colorOf(*findIn(screen, "Axis"), "Tick"), stats::kAxisText.*look.look));
        EXPECT_TRUE(sameInk(colorOf(*findIn(screen, "Columns"), "Bar"), stats::kLinesBar.*look.look));
        EXPECT_TRUE(sameInk(colorOf(*findIn(screen, "Figures"), "Best"), stats::kBest.*look.look));
    }
    tapIn(screen, "CloseButton");
    // Leaves time for the screen to close, so that the change to light arrives while it is away
    // and the charts have to pick it up on reopening.
    step(30);
    fakes.appearance->set({ColorScheme::Light, false, false});
    step();
    tap(findObject("StatsButton"));
    step();
    ASSERT_TRUE(StatisticsOverlay::Instance->IsOpen());
    // Checks the bars one by one, since findIn would give only a single one. Inactive bars are not
    // on show and are skipped; an active one may have the plain or the best-score colour, but it
    // must be the light version.
    for (std::size_t i = 0; i < plot.childCount(); ++i)
        if (plot.child(i).name() == "Bar" && plot.child(i).activeSelf()) {
            const platform::Color bar = plot.child(i).getComponent<platform::Graphic>()->color();
            EXPECT_TRUE(sameInk(bar, scenes::stats::kBar.light) || sameInk(bar, scenes::stats::kBest.light));
        }
}

// The how-to-play text fades out at its view's edges into the card's own colour there, so
// in the light theme the fades must be the light card's, not dark bands over it.
TEST_F(ThemeTest, TheHowToPlayEdgeFadesTakeTheShownCardsColour) {
    desktop(ColorScheme::Light);
    openMenu();
    tap(findObject("InfoButton"));
    stepSeconds(0.6);
    const auto fadeColor = [this](const char* name) {
        return findObject(name)->getComponent<platform::Image>()->color();
    };
    // A high blue channel is enough to tell a light card's fade from a dark band, so the exact
    // light shade is left open here. The dark colours below are compared exactly.
    for (const char* fade : {"TopFade", "BottomFade"})
        EXPECT_GT(fadeColor(fade).b, 0.9f) << fade;

    desktop(ColorScheme::Dark);
    step();
    EXPECT_TRUE(sameInk(fadeColor("TopFade"), scenes::menu::kInfoCardTopColor));
    EXPECT_TRUE(sameInk(fadeColor("BottomFade"), scenes::menu::kInfoCardBottomColor));
}

// Each piece in the tray and each cell placed shows its colour name's entry of the shown
// table, and moves to the other table's entry when the theme changes.
TEST_F(ThemeTest, PiecesAndPlacedCellsTakeTheShownTablesColours) {
    startGame();
    ASSERT_TRUE(inGame());
    Block* piece = slot(0).getComponentInChildren<Block>();
    ASSERT_NE(piece, nullptr);
    // The colour name is the key shared by both tables. It must exist in each, as the results of
    // find are used directly.
    const auto name = piece->DarkColorData.blockColorName;
    const auto dark = GameBlockColors::find(scenes::darkBlockColors(), name)->color;
    const auto light = GameBlockColors::find(scenes::lightBlockColors(), name)->color;
    EXPECT_TRUE(sameInk(piece->ObjectDetails.blockColor, dark));

    // The cell is given only the dark colour, with no name, so its light counterpart has to be
    // reached from that colour.
    BlockManager::Instance->setCell(9, 9, true, dark);
    desktop(ColorScheme::Light);
    step();
    EXPECT_TRUE(sameInk(piece->ObjectDetails.blockColor, light));
    EXPECT_TRUE(sameInk(cell(9, 9).getComponent<platform::Image>()->color(), light));
    // An empty cell must take the theme's empty colour and not be treated as a placed one.
    EXPECT_TRUE(sameInk(cell(0, 0).getComponent<platform::Image>()->color(), scenes::kLightEmptyCell));

    // Going back has to land on the exact colours of the start, so a change of theme loses
    // nothing.
    desktop(ColorScheme::Dark);
    step();
    EXPECT_TRUE(sameInk(piece->ObjectDetails.blockColor, dark));
    EXPECT_TRUE(sameInk(cell(9, 9).getComponent<platform::Image>()->color(), dark));
}

} // namespace
