#pragma once
// The play scene of PlaySceneFixture with the game scene's overlays composed onto its
// canvas (the canvas is also the faded root), the tray's manager, the advert front and the
// games service on fake services, the sounds the panels ask for, and a stand-in
// "MainMenu" scene to leave to. The platform reads as Android so rewarded videos go
// through the fake ad SDK.
#include "board/BlockTrayManager.h"
#include "gameservices/AdController.h"
#include "gameservices/GooglePlayServiceManager.h"
#include "gameservices/VideoRewardController.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "play/PlaySceneFixture.h"
#include "scenes/BuildSettings.h"
#include "scenes/GamePanels.h"
#include "screens/GameOver.h"
#include "screens/GameReviveController.h"
#include "screens/GameSetting.h"
#include "screens/MainGameController.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeGamesService.h"
#include "support/fakes/FakeRewardedVideoSdk.h"
#include "support/fakes/FakeServices.h"

#include <string>
#include <vector>

namespace testsupport {

class PanelsFixture : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine->platformOverride = platform::RuntimePlatform::Android;
        SoundManager::Instance->_loseGameSfx = clip("lose");
        SoundManager::Instance->_btnPlaySfx = clip("play");
        addServices();
        addTrayManager();
        panels = scenes::addGamePanels(*canvas, play(), *canvas);
        engine->scenes().registerScene("MainMenu", [](platform::Scene& scene) { scene.createRoot("MenuRoot"); });
        step(2); // first runs; the advert front subscribes at the end of its first frame
        stepSeconds(0.3); // the scene's fade-in
        audio.clear();
        fakes.analytics->clear();
    }
    void TearDown() override {
        PlaySceneFixture::TearDown();
        platform::Services::reset();
        platform::DateTime::setClockForTests({});
    }

    // A press and a release over the element: a click, two frames.
    void click(const platform::SceneObject& o) {
        down(screenOf(o));
        up(screenOf(o));
    }
    platform::SceneObject& find(platform::SceneObject& root, std::initializer_list<const char*> path) {
        platform::SceneObject* o = &root;
        for (const char* name : path) {
            o = o->findChild(name);
            EXPECT_NE(o, nullptr) << name;
            if (!o) return root;
        }
        return *o;
    }
    std::vector<std::string> events() const { return fakes.analytics->names(); }
    int countEvent(const std::string& name) const {
        int n = 0;
        for (const auto& e : fakes.analytics->names()) n += e == name;
        return n;
    }
    bool played(const std::string& name) const {
        for (const auto& s : sounds())
            if (s == name) return true;
        return false;
    }
    float rootAlpha() const { return canvas->getComponent<platform::CanvasGroup>()->alpha(); }
    std::string sceneName() const { return platform::SceneManager::activeSceneName(); }

    GameOver& gameOver() { return *panels.gameOver; }
    GameSetting& pause() { return *panels.pause; }
    GameReviveController& revive() { return *panels.revive; }

    scenes::GamePanels panels;

private:
    // The tray with one-cell pieces of every kind, kept under an inactive holder.
    void addTrayManager() {
        std::vector<platform::Ref<platform::SceneObject>> templates;
        auto& holder = playArea->createChild("PieceTemplates");
        holder.setActive(false);
        for (int kind = 0; kind < BlockTrayManager::kPieceKinds; ++kind)
            templates.emplace_back(addOneCellTemplate(holder, "Piece" + std::to_string(kind)));
        // Settings first: the manager builds its draw pool when it wakes.
        auto owner = platform::SceneObject::create("TrayManager");
        auto& manager = owner->addComponent<BlockTrayManager>();
        manager.blockContainer = *tray;
        manager.blockList = templates;
        playArea->addChild(std::move(owner));
    }
    void addServices() {
        auto services = platform::SceneObject::create("Services");
        services->addComponent<VideoRewardController>();
        services->addComponent<AdController>();
        auto& games = services->addComponent<GooglePlayServiceManager>();
        games.authOnStart = false;
        games.leaderboardId = scenes::build::kLeaderboardId;
        engine->scenes().addRoot(std::move(services));
    }
};

} // namespace testsupport
