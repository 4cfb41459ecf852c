/*
 * Tests sharing at two levels: DesktopShareSheet alone with a recording clipboard and toast, and
 * the sheet installed through Services with a real DesktopToast. Sharing joins subject and text
 * with a newline, offers them to the clipboard, and shows a toast only if the clipboard accepts.
 * The toast's timing is checked against the engine's unscaled time, so those tests need the engine
 * fixture.
 */
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/DesktopToast.h"
#include "platform/services/Services.h"
#include "platform/services/ToastPresenter.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeToast.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class DesktopShare : public ::testing::Test {
  protected:
    // Text is recorded even when accepts is false, so a refused copy can be told from one never
    // tried. The lambdas capture the fixture, so the sheet must not outlive it.
    DesktopShareSheet sheetWithClipboard(bool accepts) {
        return DesktopShareSheet(
            [this, accepts](std::string text) {
                clipboard.push_back(std::move(text));
                return accepts;
            },
            [this](std::string text, double seconds) { toast.show(std::move(text), seconds); });
    }

    std::vector<std::string> clipboard;
    FakeToast toast;
};

struct RecordingToastPresenter : ToastPresenter {
    void showToast(const std::string& text, double seconds) override { shown.push_back({text, seconds}); }
    std::vector<FakeToast::Shown> shown;
};

class DesktopServicesShare : public testsupport::EngineFixture {
  protected:
    void TearDown() override {
        // The registry is global, so the installed services are dropped before the engine goes and
        // do not reach the next test.
        Services::reset();
        EngineFixture::TearDown();
    }
    testsupport::TempFolder folder;
};

} // namespace

TEST_F(DesktopShare, CopiesSubjectAndTextAndSaysSo) {
    sheetWithClipboard(true).share("Download Vornel now!", "https://example.org/vornel", "Vornel Puzzle!");
    // The third argument, the title, is not part of the copied text.
    EXPECT_EQ(clipboard, (std::vector<std::string>{"Download Vornel now!\nhttps://example.org/vornel"}));
    ASSERT_EQ(toast.shown.size(), 1u);
    EXPECT_EQ(toast.shown[0].text, "Copied to clipboard");
    EXPECT_GT(toast.shown[0].seconds, 0.0);
}

TEST_F(DesktopShare, ARefusedOrMissingClipboardShowsNothing) {
    sheetWithClipboard(false).share("s", "t", "title");
    DesktopShareSheet(nullptr, [this](std::string text, double s) {
        toast.show(std::move(text), s);
    }).share("s", "t", "title");
    // The single entry is from the refusing clipboard; the sheet without a clipboard function had
    // nothing to call.
    EXPECT_EQ(clipboard.size(), 1u);
    EXPECT_TRUE(toast.shown.empty());
}

TEST_F(DesktopServicesShare, SharingThroughTheRegistryReachesTheToastPresenter) {
    std::string copied;
    DesktopServiceOptions options;
    options.setClipboardText = [&](std::string text) {
        copied = std::move(text);
        return true;
    };
    const DesktopServices desktop = Services::installDesktop(folder.path(), std::move(options));
    RecordingToastPresenter presenter;
    desktop.toast->setPresenter(&presenter);

    step();
    // Taken after the step and in the same frame as the share, so the toast starts at exactly this
    // time and its expiry can be compared directly.
    const double now = Time::unscaledTime();
    Services::shareSheet().share("Download Vornel now!", "https://example.org/vornel", "Vornel Puzzle!");
    // The presenter is a local that dies before TearDown resets the services, so the toast must
    // let go of it first.
    desktop.toast->setPresenter(nullptr);

    EXPECT_EQ(copied, "Download Vornel now!\nhttps://example.org/vornel");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, "Copied to clipboard");
    EXPECT_EQ(desktop.toast->latestText(), "Copied to clipboard");
    EXPECT_DOUBLE_EQ(desktop.toast->expiresAt(), now + DesktopShareSheet::kToastSeconds);
    // Together these two checks hold the duration above 1.9 and at most 2.0 seconds.
    EXPECT_EQ(desktop.toast->visibleText(now + 1.9), "Copied to clipboard");
    EXPECT_EQ(desktop.toast->visibleText(now + 2.0), "");
}

TEST_F(DesktopServicesShare, ALaterToastReplacesTheCurrentOne) {
    DesktopToast toast;
    step(3);
    const double now = Time::unscaledTime();
    // The first toast alone would last until now + 2, the second ends at now + 0.5. Nothing
    // visible at now + 1 shows that the first does not come back.
    toast.show("Press back again to exit.", 2);
    toast.show("Copied to clipboard", 0.5);
    EXPECT_EQ(toast.latestText(), "Copied to clipboard");
    EXPECT_EQ(toast.visibleText(now + 1.0), "");
}
