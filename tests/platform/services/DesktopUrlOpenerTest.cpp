// The desktop's opener, run for real: a stand-in `xdg-open` on PATH plays a desktop with a
// browser, one without, and one that keeps its browser in the foreground. Whatever it
// prints stays off the game's terminal, and the URL reaches it as one untouched argument.
#include "platform/services/DesktopUrlOpener.h"
#include "support/CapturedOutput.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DesktopUrlOpener : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _path = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::create_directories(bin());
        ::setenv("PATH", bin().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", _path.c_str(), 1);
        EngineFixture::TearDown();
    }
    fs::path bin() const { return folder.path() / "bin"; }
    void installOpener(const std::string& body) {
        const fs::path script = bin() / "xdg-open";
        testsupport::writeFile(script, "#!/bin/sh\n" + body + "\n");
        ::chmod(script.c_str(), 0700);
    }
    // Opens `url` and steps frames until the answer comes; what the opener printed on the
    // game's own outputs lands in `printed`.
    std::optional<bool> open(const std::string& url, double patience = platform::kUrlOpenerPatienceSeconds) {
        std::optional<bool> answer;
        {
            testsupport::CapturedOutput capture(folder.path() / "printed");
            platform::openWithDesktop(
                url, [&answer](bool opened) { answer = opened; }, patience);
            for (int i = 0; i < 3000 && !answer; ++i) {
                step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        printed = testsupport::readFile(folder.path() / "printed");
        return answer;
    }

    testsupport::TempFolder folder;
    std::string printed;

  private:
    std::string _path;
};

TEST_F(DesktopUrlOpener, AnswersWhetherAPageOpenedAndKeepsTheOpenersOutputOffTheTerminal) {
    struct Case {
        const char* name;
        const char* opener; // the stand-in's script; none at all when empty
        bool opened;
    };
    const Case cases[] = {
        {"a browser opens", "echo opening; echo 'gio: noise' >&2; exit 0", true},
        {"no browser on this desktop", "echo 'xdg-open: no method available for opening' >&2; exit 3", false},
        {"no xdg-open at all", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(bin() / "xdg-open");
        if (*c.opener) installOpener(c.opener);
        EXPECT_EQ(open("https://example.org/vornel"), c.opened);
        EXPECT_EQ(printed, "");
    }
}

TEST_F(DesktopUrlOpener, TheUrlIsOneArgumentNoShellReads) {
    installOpener("printf '%s|%s' \"$1\" \"$#\" > \"${0%/*}/got\"");
    const std::string url = "https://example.org/a?b=1&c=$(touch owned);d=`touch owned`";
    EXPECT_EQ(open(url), true);
    EXPECT_EQ(testsupport::readFile(bin() / "got"), url + "|1");
    EXPECT_FALSE(fs::exists(bin() / "owned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "owned"));
}

// Its failure, were it awaited, would come long after the answer.
TEST_F(DesktopUrlOpener, AnOpenerStillRunningAfterItsPatienceCountsAsOpened) {
    installOpener("/bin/sleep 3; exit 1");
    EXPECT_EQ(open("https://example.org/vornel", 0.2), true);
}

} // namespace
