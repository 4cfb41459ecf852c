#include "platform/core/Log.h"
#include "platform/services/PortalAppearance.h"
#include "support/EngineFixture.h"
#include "support/PortalStandIn.h"
#include "support/TempFolder.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using testsupport::PortalStandIn;

namespace {

class PortalLook : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink holds `this`, so it must be replaced before the fixture is destroyed. The line
        // arrives as a view, and emplace_back makes an owning copy of it.
        previousSink = setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        setLogSink(previousSink);
        EngineFixture::TearDown();
    }

    // Steps frames until `done` holds; a hang guard, not a measure.
    template <typename Done> bool stepUntil(Done done) {
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // `done` is asked first, so a condition that already holds returns true without stepping a
        // frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUpAt) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // A reader of the stand-in that has had its first answer.
    std::unique_ptr<PortalAppearance> answeredReader() {
        auto reader = std::make_unique<PortalAppearance>(bus.address());
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // After twenty seconds the loop gives up and the reader is returned even if unanswered, so
        // the caller has to check what it got.
        while (!reader->portalAnswered() && std::chrono::steady_clock::now() < giveUpAt)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return reader;
    }

    testsupport::TempFolder folder;
    // Built from the folder's path, so it must stay declared after `folder`; destruction runs the
    // other way and ends the bus before its folder goes.
    testsupport::PrivateSessionBus bus{folder.path()};
    LogSink previousSink;
    std::vector<std::string> logged;
};

struct StartCase {
    const char* what;
    // kAbsent means the portal lacks the key, which is not the same as 0. With enableAnimations 0,
    // a reducedMotion of 0 gives no reduced motion, but an absent one lets the 0 count and turns
    // it on.
    std::int64_t colorScheme, contrast, reducedMotion, enableAnimations;
    AppearancePreference expected;
};

TEST_F(PortalLook, ReadsTheDesktopsLookAtStart) {
    using C = ColorScheme;
    constexpr std::int64_t kNo = PortalStandIn::kAbsent;
    const StartCase cases[] = {
        {"no preference reads as none", 0, 0, 0, kNo, {C::NoPreference, false, false}},
        {"dark", 1, 0, 0, kNo, {C::Dark, false, false}},
        {"light", 2, 0, 0, kNo, {C::Light, false, false}},
        {"high contrast", 2, 1, 0, kNo, {C::Light, true, false}},
        {"reduced motion", 1, 0, 1, kNo, {C::Dark, false, true}},
        {"GNOME's animations off, no reduced-motion key", 1, 0, kNo, 0, {C::Dark, false, true}},
        {"the portal's own key wins over GNOME's", 1, 0, 0, 0, {C::Dark, false, false}},
        {"an unknown scheme reads as none", 7, 0, kNo, kNo, {C::NoPreference, false, false}},
        {"a portal without the keys", kNo, kNo, kNo, kNo, {C::NoPreference, false, false}},
    };
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        PortalStandIn portal(bus.address());
        ASSERT_TRUE(portal.serving());
        // The presets must be in place before the reader is built, because its first answer is
        // taken from them.
        portal.preset(PortalStandIn::ColorScheme, c.colorScheme);
        portal.preset(PortalStandIn::Contrast, c.contrast);
        portal.preset(PortalStandIn::ReducedMotion, c.reducedMotion);
        portal.preset(PortalStandIn::EnableAnimations, c.enableAnimations);
        auto reader = answeredReader();
        ASSERT_TRUE(reader->portalAnswered());
        EXPECT_EQ(reader->preference(), c.expected);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(PortalLook, FollowsTheDesktopLiveOnTheMainThread) {
    ASSERT_FALSE(bus.address().empty());
    PortalStandIn portal(bus.address());
    portal.preset(PortalStandIn::ColorScheme, 1);
    auto reader = answeredReader();
    ASSERT_EQ(reader->preference().colorScheme, ColorScheme::Dark);

    std::vector<AppearancePreference> heard;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    // The callback gets no arguments, so it asks the reader for the new look. `onMainThread` is
    // and-ed with its old value so that a single call on another thread stays recorded.
    reader->watch([&] {
        heard.push_back(reader->preference());
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
    portal.change(PortalStandIn::ColorScheme, 2);
    ASSERT_TRUE(stepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.back().colorScheme, ColorScheme::Light);

    portal.change(PortalStandIn::Contrast, 1);
    // Each change waits for its own call before the next is sent, which is what makes the final
    // count of three exact.
    ASSERT_TRUE(stepUntil([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard.back(), (AppearancePreference{ColorScheme::Light, true, false}));
    portal.change(PortalStandIn::ReducedMotion, 1);
    ASSERT_TRUE(stepUntil([&] { return heard.size() >= 3; }));
    EXPECT_TRUE(heard.back().reducedMotion);
    EXPECT_TRUE(onMainThread);

    // A watcher taken back hears nothing more, though the reader still follows the desktop.
    reader->watch({});
    portal.change(PortalStandIn::ColorScheme, 1);
    ASSERT_TRUE(stepUntil([&] { return reader->preference().colorScheme == ColorScheme::Dark; }));
    // With the watcher gone there is no call to wait for; these extra frames give a stray one the
    // chance to run before the count is checked.
    step(5);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(PortalLook, AChangeStillOnItsWayWhenTheReaderGoesIsDropped) {
    ASSERT_FALSE(bus.address().empty());
    PortalStandIn portal(bus.address());
    portal.preset(PortalStandIn::ColorScheme, 1);
    auto reader = answeredReader();
    int calls = 0;
    reader->watch([&] { ++calls; });
    portal.change(PortalStandIn::ColorScheme, 2);
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // This loop must not step: a frame would run the posted callback, and nothing would be left on
    // its way when the reader is destroyed.
    while (reader->preference().colorScheme != ColorScheme::Light && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    reader.reset(); // the change is posted but not yet run
    step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(PortalLook, WithoutABusOrAPortalKeepsTheDefaultsAndSaysNothing) {
    ASSERT_FALSE(bus.address().empty());
    const std::optional<std::string> addresses[] = {
        std::nullopt,                                                 // no session bus at all
        "unix:path=" + (folder.path() / "no-bus-here").string(),      // a bus that is gone
        bus.address(),                                                // a bus without a portal
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.value_or("no address"));
        PortalAppearance reader(address);
        int calls = 0;
        reader.watch([&] { ++calls; });
        step(3);
        EXPECT_FALSE(reader.portalAnswered());
        EXPECT_EQ(reader.preference(), AppearancePreference{});
        EXPECT_EQ(calls, 0);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(PortalLook, ABusThatGoesAwayEndsTheReadingQuietly) {
    testsupport::TempFolder own;
    auto shortLived = std::make_unique<testsupport::PrivateSessionBus>(own.path());
    ASSERT_FALSE(shortLived->address().empty());
    auto portal = std::make_unique<PortalStandIn>(shortLived->address());
    portal->preset(PortalStandIn::ColorScheme, 2);
    auto reader = std::make_unique<PortalAppearance>(shortLived->address());
    ASSERT_TRUE(stepUntil([&] { return reader->portalAnswered(); }));
    // The last look read stays: 2 was read as Light, and it is still Light once the bus is gone
    // rather than falling back to a default.
    shortLived.reset(); // the daemon ends under both
    step(3);
    EXPECT_EQ(reader->preference().colorScheme, ColorScheme::Light);
    reader.reset(); // its thread has ended or ends now: this must not hang
    portal.reset();
    EXPECT_TRUE(logged.empty());
}

} // namespace
