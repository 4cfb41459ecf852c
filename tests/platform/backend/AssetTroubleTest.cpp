// What the player's terminal hears of a game file in trouble, through the real SDL renderer
// on the dummy driver: a font that is not installed is told once, not at every text of
// every frame, and a picture cut short (which still rasterizes, as a part of the picture)
// or made of garbage is told once, whatever sizes it is drawn at.
#include "platform/backend/sdl/SdlApp.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/drawing/SvgSize.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(VORNEL_TEST_DIR) / ".." / "assets";

class AssetTrouble : public ::testing::Test {
  protected:
    // The final 0 keeps a driver already chosen in the environment. This runs before any test
    // builds an SdlApp, because SDL reads the variable when its video part starts.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
    void SetUp() override {
        // Each line is copied into a string, since a string_view does not own the text it shows.
        previous = setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { setLogSink(std::move(previous)); }

    // Builds a stretched root canvas and hands its ownership to the app's scenes. The returned
    // reference is therefore good only while that app and its scene live.
    SceneObject& canvasOf(SdlApp& app) {
        auto root = SceneObject::create("Canvas");
        root->addComponent<Canvas>();
        root->rect().setStretched();
        return app.engine().scenes().addRoot(std::move(root));
    }
    // Counts lines, not occurrences: a line that contains the part twice still adds one.
    int linesNaming(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
    LogSink previous;
};

TEST_F(AssetTrouble, AMissingFontIsToldOnceWhateverTextsAndFramesFollow) {
    // Declared before the app because the font finder keeps a reference to it; locals are
    // destroyed in reverse order, so the counter outlives the app.
    int looks = 0;
    SdlWindowOptions options;
    options.findFontFile = [&looks](bool) {
        ++looks;
        return std::string();
    };
    SdlApp app(std::make_unique<MemoryPreferenceStore>(), options);
    ASSERT_TRUE(app.isOpen());
    SceneObject& canvas = canvasOf(app);
    std::vector<Text*> texts;
    for (int i = 0; i < 3; ++i) {
        SceneObject& label = canvas.createChild("label");
        // The three labels sit at -200, 0 and 200 with font sizes 24, 44 and 64, the middle one
        // bold. That covers several sizes and both faces, so a message per size or per face would
        // raise the count.
        label.rect().setCentered({0, 200.0f * static_cast<float>(i - 1)}, {600, 120});
        Text& text = label.addComponent<Text>();
        text.setFontSize(24.0f + 20.0f * static_cast<float>(i));
        text.setBold(i == 1);
        texts.push_back(&text);
    }
    for (int frame = 0; frame < 30; ++frame) {
        // A new string in each frame keeps a text from being drawn out of an earlier result: 30
        // frames of three labels give 90 chances to repeat the message.
        for (Text* text : texts) text->setText("Score " + std::to_string(frame * 7));
        app.runFrames(1);
    }
    EXPECT_EQ(linesNaming("font:"), 1) << "told at every text";
    EXPECT_EQ(linesNaming("DejaVu Sans not found"), 1);
    EXPECT_EQ(looks, 2) << "the regular and the bold face, looked for once each";
}

TEST_F(AssetTrouble, ADamagedPictureIsToldOnceAtEverySizeItIsDrawnAt) {
    testsupport::TempFolder folder;
    fs::create_directories(folder.path() / "ui");
    const std::string cell = testsupport::readFile(kAssets / "ui" / "cell.svg");
    ASSERT_GT(cell.size(), 200u);
    // Keeping the first two thirds, 200 of 300 characters for instance, leaves a proper beginning
    // but loses the closing tag.
    testsupport::writeFile(folder.path() / "ui" / "cut.svg", cell.substr(0, cell.size() * 2 / 3));
    // The length is passed because the data contains zero bytes; built from the bare literal, the
    // string would end after eight characters.
    testsupport::writeFile(folder.path() / "ui" / "garbage.svg", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    SdlWindowOptions options;
    // Points the app at the temporary folder, so the damaged files are the ones it finds. The
    // folder is declared first and so outlives the app.
    options.assetDir = folder.path();
    SdlApp app(std::make_unique<MemoryPreferenceStore>(), options);
    ASSERT_TRUE(app.isOpen());
    SceneObject& canvas = canvasOf(app);
    std::vector<SceneObject*> pictures;
    for (const char* picture : {"ui/cut.svg", "ui/garbage.svg"}) {
        SceneObject& o = canvas.createChild(picture);
        o.rect().setCentered({0, 0}, {100, 100});
        o.addComponent<Image>().setSprite({picture});
        pictures.push_back(&o);
    }
    // Four sizes at two frames each make the pictures be drawn at changing sizes. A message tied
    // to the size rather than to the file would appear up to four times per picture.
    for (float side : {100.0f, 150.0f, 220.0f, 300.0f}) {
        for (SceneObject* o : pictures) o->rect().setSizeDelta({side, side});
        app.runFrames(2);
    }
    EXPECT_EQ(linesNaming("ui/cut.svg"), 1);
    EXPECT_EQ(linesNaming("ui/garbage.svg"), 1);
    // The total over both files guards against a further complaint about damage that names neither
    // path.
    EXPECT_EQ(linesNaming("damaged"), 2) << testing::PrintToString(lines);
}

TEST(ShippedPictures, EveryPictureTheGameShipsIsAWholeSvgDocument) {
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".svg") continue;
        ++seen;
        EXPECT_TRUE(drawing::isWholeSvg(testsupport::readFile(entry.path()))) << entry.path();
    }
    // Keeps the test from passing on an empty folder, where the loop would have checked nothing.
    EXPECT_GT(seen, 20);
    // A self-closing root counts as whole. The three that follow are refused for a root left open,
    // text after the closing tag, and a zero byte inside, which again needs an explicit length (5
    // + 1 + 6 = 12).
    EXPECT_TRUE(drawing::isWholeSvg("<svg xmlns='http://www.w3.org/2000/svg'/>"));
    EXPECT_FALSE(drawing::isWholeSvg("<svg viewBox='0 0 1 1'><rect width='1' height='1'/>"));
    EXPECT_FALSE(drawing::isWholeSvg("<svg viewBox='0 0 1 1'></svg> and then"));
    EXPECT_FALSE(drawing::isWholeSvg(std::string("<svg>\0</svg>", 12)));
}

} // namespace
