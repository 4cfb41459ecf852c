// The menu's outside buttons on a desktop, over the real desktop stand-ins and the real
// opener: a stand-in `xdg-open` on PATH plays a desktop without a browser. Each button
// tells the player what happened in a toast, and the terminal gets one line for it.
#include "platform/core/Log.h"
#include "platform/services/DesktopBrowser.h"
#include "platform/services/DesktopStoreReview.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/Toast.h"
#include "scenes/BuildSettings.h"
#include "screens/MenuSceneFixture.h"
#include "support/fakes/FakeToast.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Only the toast is a fake here. The review and browser services are the desktop ones, and PATH is
// cut down to a temporary folder, so the opener they reach is the script written in SetUp.
class DesktopButtonAnswers : public testsupport::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // Copied into a string, since the pointer from getenv may not outlive the setenv below. An
        // unset PATH is kept as an empty string.
        _path = std::getenv("PATH") ? std::getenv("PATH") : "";
        const fs::path opener = folder.path() / "xdg-open";
        // Works with PATH reduced to this folder: the shell is named by its full path, and `echo`
        // and `exit` are built into it. Exit code 3 makes the opening fail.
        testsupport::writeFile(opener,
                               "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
        ::chmod(opener.c_str(), 0700);
        ::setenv("PATH", folder.path().c_str(), 1);

        // Looks the toast service up at each call and does not hold on to one, so the texts land
        // in whichever service is installed then.
        const platform::ShowToast showToast = [](std::string text, double seconds) {
            platform::Services::toast().show(std::move(text), seconds);
        };
        platform::Services::setStoreReview(std::make_unique<platform::DesktopStoreReview>(showToast));
        platform::Services::setBrowser(std::make_unique<platform::DesktopBrowser>(
            std::vector<std::string>{scenes::build::kSocialPageUrl, scenes::build::kDeveloperPageUrl},
            [](std::string url, platform::UrlOpened done) {
                platform::openWithDesktop(url, std::move(done));
            },
            showToast));
        openMenu();
        step(20);
        // Installed last, so nothing logged while the menu was opening ends up in `lines`.
        _previousSink = platform::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures `this`, so it must be gone before the fixture is.
        platform::setLogSink(std::move(_previousSink));
        ::setenv("PATH", _path.c_str(), 1);
        MenuSceneFixture::TearDown();
    }
    // Presses the button and steps frames until a toast comes (the opener answers later).
    std::vector<std::string> toastsAfterPressing(const char* button) {
        // Both records start empty for each press, so one case's toast or line cannot count for
        // the next.
        fakes.toast->shown.clear();
        lines.clear();
        click(button);
        // Gives up after 3000 rounds of at least 1 ms, about 3 seconds or more; the result is then
        // empty and the caller's comparison fails.
        for (int i = 0; i < 3000 && fakes.toast->shown.empty(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A few more frames after the first toast, so a second one would be caught too.
        step(5);
        std::vector<std::string> texts;
        for (const auto& shown : fakes.toast->shown)
            texts.push_back(shown.text);
        return texts;
    }

    testsupport::TempFolder folder;
    std::vector<std::string> lines;

  private:
    std::string _path;
    platform::LogSink _previousSink;
};

TEST_F(DesktopButtonAnswers, EachButtonSaysWhatHappenedAndTheTerminalGetsOneLine) {
    struct Case {
        const char* button;
        const char* toast;
        const char* line;
    };
    const Case cases[] = {
        {"RateButton", "Reviews are given in the phone version's store",
         "ReviewApp Error 1 NotAvailableOnThisPlatform"},
        {"FbButton", "Could not open a browser", "Browser: no browser opened"},
        {"MoreGameButton", "Could not open a browser", "Browser: no browser opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(toastsAfterPressing(c.button), std::vector<std::string>{c.toast});
        // An ASSERT, because `lines[0]` is read next and must exist.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // `rfind` with position 0 can match only at the start, so this means "begins with":
        // further text after the expected words is accepted.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    }
}

} // namespace
