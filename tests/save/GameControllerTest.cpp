/*
 * Runs the score holder in a real engine over a memory store. A test adds a holder, or loads a
 * scene that makes one, and steps the engine so that the component starts. It then compares Prefs,
 * which shows a changed value at once, with savedValues() and saveCount(), which move only when a
 * save takes place. That gap is what the frame-by-frame checks measure: the start changes the
 * launch count in one frame and the save follows in the next.
 */
#include "save/GameController.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

using platform::Prefs;

namespace {

class ScoreHolder : public testsupport::EngineFixture {
protected:
    platform::SceneObject& addHolder(const char* name = "Managers") {
        auto object = platform::SceneObject::create(name);
        object->addComponent<GameController>();
        return engine->scenes().addRoot(std::move(object));
    }
    // Looks at root objects only; the comparison adds 1 for a root that carries a holder and 0 for
    // another.
    int holders() const {
        int n = 0;
        for (auto& root : engine->scenes().roots()) n += root->getComponent<GameController>() != nullptr;
        return n;
    }
};

TEST_F(ScoreHolder, FirstStartLoadsNothingAndCountsOneLaunchSavedAfterTheFirstFrame) {
    // Starting from 30 makes the 60 expected below proof that the holder's start changed the rate.
    engine->setTargetFrameRate(30);
    addHolder();
    step();
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->BestScore(), 0);
    EXPECT_EQ(GameController::Instance->Score(), 0);
    EXPECT_EQ(Prefs::getInt("LAUNCH_COUNT"), 1);
    EXPECT_EQ(memoryStore->saveCount(), 0) << "the first frame waited for a save";
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);

    step();
    EXPECT_EQ(memoryStore->saveCount(), 1);
    EXPECT_EQ(platform::intOr(memoryStore->savedValues(), "LAUNCH_COUNT", 0), 1);
}

TEST_F(ScoreHolder, ALaterStartReadsTheBestScoreAndCountsOnFromTheStore) {
    Prefs::setInt("BEST_SCORE", 870);
    addHolder();
    step();
    // The first holder has to be gone before the next is added, or the newcomer would remove
    // itself as a copy and the count would stay at 1. The step is also the first holder's second
    // frame, so its save is the one counted below.
    platform::destroy(GameController::Instance->sceneObject());
    step();
    ASSERT_FALSE(GameController::Instance);

    addHolder();
    step();
    EXPECT_EQ(GameController::Instance->BestScore(), 870);
    EXPECT_EQ(Prefs::getInt("LAUNCH_COUNT"), 2);
    // Past the first frame, the save comes with the next frame.
    EXPECT_EQ(memoryStore->saveCount(), 1);
    step();
    EXPECT_EQ(memoryStore->saveCount(), 2);
    EXPECT_EQ(platform::intOr(memoryStore->savedValues(), "LAUNCH_COUNT", 0), 2);
}

TEST_F(ScoreHolder, ASecondCopyRemovesItselfAndTheFirstCarriesItsScoresAcrossLoads) {
    engine->scenes().registerScene("MainMenu", [](platform::Scene& scene) {
        scene.createRoot("Managers").addComponent<GameController>();
    });
    engine->scenes().registerScene("MainGame", [](platform::Scene& scene) { scene.createRoot("Board"); });
    engine->scenes().requestLoad("MainMenu");
    step(2);
    platform::Ref<GameController> first = GameController::Instance;
    ASSERT_TRUE(first);
    first->SetScore(42);
    first->SetBestScore(99);

    // MainGame makes no holder, so the first must outlive the load by itself; the return to
    // MainMenu then builds the copy.
    engine->scenes().requestLoad("MainGame");
    step();
    engine->scenes().requestLoad("MainMenu");
    step(2);
    EXPECT_EQ(GameController::Instance.get(), first.get());
    EXPECT_EQ(holders(), 1);
    EXPECT_EQ(first->Score(), 42);
    EXPECT_EQ(first->BestScore(), 99);
    EXPECT_EQ(Prefs::getInt("LAUNCH_COUNT"), 1) << "the copy counted no launch";
    EXPECT_EQ(memoryStore->saveCount(), 1);
}

TEST_F(ScoreHolder, InternetIsAvailableUnlessTheNetworkIsNotReachable) {
    using platform::NetworkReachability;
    const struct {
        NetworkReachability reachability;
        bool available;
    } cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ViaCarrierDataNetwork, true},
        {NetworkReachability::ViaLocalAreaNetwork, true},
    };
    for (const auto& c : cases) {
        engine->reachabilityOverride = c.reachability;
        EXPECT_EQ(GameController::IsInternetAvailable(), c.available) << static_cast<int>(c.reachability);
    }
}

} // namespace
