#include "platform/services/DesktopBrowser.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class DesktopBrowserAllowList : public ::testing::Test {
  protected:
    DesktopBrowser browser{{"https://example.org/vornel", "https://social.example.org/maker",
                            "http://insecure.example.org/page", "file:///etc/passwd"},
                           [this](std::string url) {
                               opened.push_back(std::move(url));
                               return true;
                           }};
    std::vector<std::string> opened;
};

} // namespace

TEST_F(DesktopBrowserAllowList, OpensOnlyListedHttpsPages) {
    browser.openUrl("https://example.org/vornel");
    browser.openUrl("https://social.example.org/maker");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/vornel", "https://social.example.org/maker"}));
}

TEST_F(DesktopBrowserAllowList, RefusesEverythingElse) {
    for (const char* url :
         {"http://example.org/vornel", "https://example.org/vornel/", "https://example.org/vornelx",
          "https://example.org", "HTTPS://example.org/vornel", "https://evil.example.com/",
          "http://insecure.example.org/page", "file:///etc/passwd", "javascript:alert(1)", "",
          "https://example.org/vornel\n", " https://example.org/vornel"}) {
        browser.openUrl(url);
    }
    EXPECT_TRUE(opened.empty()) << opened.front();
}

TEST(DesktopBrowser, WithoutAnOpenerOrWhenItFailsNothingHappensButALogLine) {
    std::vector<std::string> lines;
    auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    DesktopBrowser noOpener({"https://example.org/vornel"}, nullptr);
    noOpener.openUrl("https://example.org/vornel");
    DesktopBrowser failing({"https://example.org/vornel"}, [](std::string) { return false; });
    failing.openUrl("https://example.org/vornel");
    setLogSink(std::move(previous));
    EXPECT_EQ(lines.size(), 2u);
}
