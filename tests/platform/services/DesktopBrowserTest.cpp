/*
 * Checks which addresses DesktopBrowser passes to its opener and what it reports when opening
 * fails. The opener is injected and answers inside the call, so no real browser starts and results
 * can be checked straight away. A URL has to be on the list, match it exactly and use https; being
 * listed is not enough alone.
 */
#include "platform/services/DesktopBrowser.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class DesktopBrowserAllowList : public ::testing::Test {
  protected:
    // The last two entries are listed on purpose although they are not https, so their refusal
    // shows that the scheme is checked as well.
    DesktopBrowser browser{{"https://example.org/vornel", "https://social.example.org/maker",
                            "http://insecure.example.org/page", "file:///etc/passwd"},
                           [this](std::string url, UrlOpened done) {
                               opened.push_back(std::move(url));
                               done(true);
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
    // Near misses of a listed page: a trailing slash, an extra letter, a capital scheme, a space
    // or newline at either end. Matching by prefix or after trimming would let some through.
    for (const char* url :
         {"http://example.org/vornel", "https://example.org/vornel/", "https://example.org/vornelx",
          "https://example.org", "HTTPS://example.org/vornel", "https://evil.example.com/",
          "http://insecure.example.org/page", "file:///etc/passwd", "javascript:alert(1)", "",
          "https://example.org/vornel\n", " https://example.org/vornel"}) {
        browser.openUrl(url);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(opened.empty()) << opened.front();
}

// The player hears of a page that did not open; the terminal gets one line for it.
TEST(DesktopBrowser, APageThatDoesNotOpenIsToldInAToastAndOneLogLine) {
    struct Case {
        const char* name;
        OpenSystemUrl open;
        bool told;
    };
    // A null opener and one that answers false must look the same to the player: one toast and one
    // log line. Success produces neither.
    const Case cases[] = {
        {"no opener", nullptr, true},
        {"no browser", [](std::string, UrlOpened done) { done(false); }, true},
        {"opened", [](std::string, UrlOpened done) { done(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines, toasts;
        auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
        DesktopBrowser browser({"https://example.org/vornel"}, c.open,
                               [&](std::string text, double) { toasts.push_back(std::move(text)); });
        browser.openUrl("https://example.org/vornel");
        setLogSink(std::move(previous));
        const std::vector<std::string> told{"Could not open a browser"};
        EXPECT_EQ(toasts, c.told ? told : std::vector<std::string>{});
        EXPECT_EQ(lines.size(), c.told ? 1u : 0u);
    }
}
