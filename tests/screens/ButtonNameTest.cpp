// The menu's round buttons carry icons only: each shows its name while the mouse rests on
// it or the focus ring is on it, and only then.
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/MenuSceneFixture.h"

#include <string>
#include <vector>

namespace {

class ButtonNameTest : public testsupport::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        openMenu();
        step(20);
    }
    bool tagShown(std::string_view button) { return menuObject(button).findChild("NameTag")->activeSelf(); }
    std::string tagText(std::string_view button) {
        return menuObject(button).findChild("NameTag")->findChild("Name")->getComponent<platform::Text>()->text();
    }
    std::vector<std::string> shownTags() {
        std::vector<std::string> shown;
        for (const char* b : kButtons)
            if (tagShown(b)) shown.emplace_back(b);
        return shown;
    }
    static constexpr const char* kButtons[] = {"RateButton",  "RankButton", "SettingButton", "InfoButton",
                                               "ShareButton", "FbButton",   "MoreGameButton"};
};

TEST_F(ButtonNameTest, TheHoveredButtonAloneShowsItsName) {
    EXPECT_TRUE(shownTags().empty());
    backend.pointerHover(testsupport::screenOf(menuObject("InfoButton")));
    step();
    EXPECT_EQ(shownTags(), std::vector<std::string>{"InfoButton"});
    EXPECT_EQ(tagText("InfoButton"), "How to play");
    backend.pointerHover(testsupport::screenOf(menuObject("ShareButton")) + platform::Vec2{3, 3});
    step();
    EXPECT_EQ(shownTags(), std::vector<std::string>{"ShareButton"});
    backend.pointerHover({2, 2}); // a corner far from every button
    step();
    EXPECT_TRUE(shownTags().empty());
}

TEST_F(ButtonNameTest, TheFocusedButtonShowsItsNameWhileKeysAreInUse) {
    backend.key(platform::Key::Down); // the first key shows the ring on Play
    step();
    for (int i = 0; i < 8 && shownTags().empty(); ++i) {
        backend.key(platform::Key::Tab);
        step();
    }
    ASSERT_EQ(shownTags().size(), 1u);
    const std::string focused = shownTags().front();
    backend.pointerHover({2, 2}); // the mouse takes over: the ring and the name go
    step();
    backend.pointerHover({40, 40});
    step();
    EXPECT_TRUE(shownTags().empty()) << focused;
}

} // namespace
