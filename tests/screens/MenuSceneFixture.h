#pragma once
// The real "MainMenu" scene on the headless back-end with the service fakes, a recording
// audio device and a stand-in "MainGame" (one root named "GameRoot"). SetUp loads the menu
// and runs its first frame; helpers find objects by name and click them where they are on
// screen.
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "scenes/MainMenuScene.h"
#include "screens/MainScreen.h"
#include "support/EngineFixture.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeServices.h"
#include "support/SceneQueries.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class MenuSceneFixture : public EngineFixture {
  protected:
    void SetUp() override {
        backend.setAudio(&audio);
        EngineFixture::SetUp();
        fakes.gamesService->setAutoAnswer(true);
        engine->scenes().registerScene("MainMenu", scenes::buildMainMenu);
        engine->scenes().registerScene("MainGame", [](platform::Scene& s) { s.createRoot("GameRoot"); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Services::reset();
        backend.setAudio(nullptr);
    }

    // Loads the menu at the end of one frame; its first runs come in the next.
    void openMenu() {
        engine->scenes().requestLoad("MainMenu");
        step(2);
    }

    MainScreen& screen() { return *root("MainMenu")->getComponent<MainScreen>(); }
    std::string activeScene() const { return engine->scenes().activeName(); }
    platform::SceneObject* root(std::string_view name) const { return engine->scenes().findRoot(name); }
    int rootCount(std::string_view name) const {
        int n = 0;
        for (auto& r : engine->scenes().roots())
            n += r->name() == name;
        return n;
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> names;
        for (auto& r : engine->scenes().roots())
            names.push_back(r->name());
        return names;
    }
    // The first object of that name under the menu's canvas, depth first; "A/B" is the
    // first B below the first A.
    platform::SceneObject& menuObject(std::string_view path) const {
        platform::SceneObject* found = root("MainMenu");
        for (std::string_view rest = path; found && !rest.empty();) {
            const std::size_t slash = rest.find('/');
            found = findBelow(*found, rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        EXPECT_NE(found, nullptr) << "no menu object " << path;
        return found ? *found : *root("MainMenu");
    }

    // Press and release on the object's centre, one frame each.
    void click(std::string_view name) {
        const platform::Vec2 at = testsupport::screenOf(menuObject(name));
        backend.pointer(platform::PointerPhase::Down, at);
        step();
        backend.pointer(platform::PointerPhase::Up, at);
        step();
    }
    void pressBack() {
        backend.key(platform::Key::Escape);
        step();
    }
    std::vector<std::string> events() const { return fakes.analytics->names(); }
    std::vector<std::string> sounds() const { return audio.oneShotNames(); }

    platform::audio::RecordingAudioDevice audio;

  private:
    static platform::SceneObject* findBelow(const platform::SceneObject& o, std::string_view name) {
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            if (o.child(i).name() == name) return &o.child(i);
            if (auto* found = findBelow(o.child(i), name)) return found;
        }
        return nullptr;
    }
};

} // namespace testsupport
