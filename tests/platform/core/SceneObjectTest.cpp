/*
 * Builds small object trees and checks how objects and their components live: copying, waking,
 * enabling, moving to a new parent, loading scenes and being destroyed. Some changes, such as
 * activation, call the components at once, while first runs, scene loads and destruction wait for
 * a step of the engine. The tests therefore check before and after stepping. The components at the
 * top record what was done to them, and the tests read those records.
 */
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Holds one reference to an object and one to a component, so that both kinds are tried when a
// tree is copied. The wake counter tells a first activation from later ones.
class Link : public ComponentOf<Link> {
public:
    Ref<SceneObject> target;
    Ref<Link> peer;
    int value = 0;
    int awakened = 0;
    void awake() override { ++awakened; }
    // Each reference a component holds has to be offered here. The remap turns those that point
    // inside the copied tree to their new counterparts and leaves the others as they are.
    void remapRefs(const RefRemap& remap) override {
        remap(target);
        remap(peer);
    }
};

class Singleton : public ComponentOf<Singleton> {
public:
    // This is static and so outlives each scene, but it does not keep its object alive: the
    // reference turns empty once the object is destroyed.
    static inline Ref<Singleton> Instance;
    void awake() override { claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads); }
};

// Writes down every life callback the engine makes, and counts the frames its routine sees.
class LifeRecorder : public ComponentOf<LifeRecorder> {
public:
    // The list is shared so that a test can hold on to it and still read it after the component
    // has been destroyed.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    int ticks = 0;
    void awake() override { calls->push_back("awake"); }
    void onEnable() override { calls->push_back("enable"); }
    void onDisable() override { calls->push_back("disable"); }
    void start() override {
        calls->push_back("start");
        // The routine begins here and nowhere else. As start() runs once, a routine stopped by
        // deactivation stays stopped when the object becomes active again.
        startRoutine(tick());
    }
    void onDestroy() override { calls->push_back("destroy"); }
    Routine tick() {
        for (;;) {
            co_await wait::nextFrame();
            ++ticks;
        }
    }
};

using SceneObjects = testsupport::EngineFixture;

TEST_F(SceneObjects, CopyingASubtreeRemapsLinksThatPointInsideIt) {
    auto templ = SceneObject::create("Piece");
    auto& cells = templ->createChild("cells");
    auto& outside = engine->scenes().addRoot(SceneObject::create("outside"));
    Link& link = templ->addComponent<Link>();
    link.target = cells;
    link.value = 7;
    Link& cellLink = cells.addComponent<Link>();
    // The two components cover the three kinds of link: from parent to child, from child back to
    // parent, and from inside the tree to an object that is not copied.
    cellLink.peer = link;
    cellLink.target = outside;
    EXPECT_EQ(link.awakened, 0) << "a detached template is not woken";

    auto& parent = engine->scenes().addRoot(SceneObject::create("slot"));
    // The new parent is live, so the copy is woken during this call. Its wake count goes from the
    // copied 0 to 1.
    SceneObject& copy = instantiate(*templ, &parent);
    Link* copied = copy.getComponent<Link>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->awakened, 1);
    EXPECT_EQ(copied->target.get(), &copy.child(0));
    Link* copiedCell = copy.child(0).getComponent<Link>();
    EXPECT_EQ(copiedCell->peer.get(), copied);
    EXPECT_EQ(copiedCell->target.get(), &outside) << "links outside the subtree are kept";
}

TEST_F(SceneObjects, AwakeWaitsForTheFirstActivation) {
    auto obj = SceneObject::create("hidden");
    obj->setActive(false);
    Link& link = obj->addComponent<Link>();
    // The object joins the scene while inactive, so the component exists but has not been woken.
    // The reference stays good because only ownership moves, not the object.
    SceneObject& live = engine->scenes().addRoot(std::move(obj));
    EXPECT_EQ(link.awakened, 0);
    live.setActive(true);
    EXPECT_EQ(link.awakened, 1);
    live.setActive(false);
    live.setActive(true);
    EXPECT_EQ(link.awakened, 1);
}

TEST_F(SceneObjects, SurvivorsOutliveLoadsAndALaterCopyRemovesItself) {
    engine->scenes().registerScene("Menu", [](Scene& scene) {
        scene.createRoot("Managers").addComponent<Singleton>();
        scene.createRoot("Menu UI");
    });
    engine->scenes().registerScene("Game", [](Scene& scene) { scene.createRoot("Board"); });
    engine->scenes().requestLoad("Menu");
    step();
    // A second reference to the same object is kept, so that the later comparison can tell the
    // survivor from a new copy that took its place.
    Ref<Singleton> first = Singleton::Instance;
    ASSERT_TRUE(first);

    engine->scenes().requestLoad("Game");
    step();
    EXPECT_TRUE(first);
    EXPECT_NE(engine->scenes().findRoot("Board"), nullptr);
    EXPECT_EQ(engine->scenes().findRoot("Menu UI"), nullptr);

    // Building the menu again makes a second "Managers" root, whose component finds the instance
    // taken and removes itself. The extra step leaves time for that removal before the roots are
    // counted.
    engine->scenes().requestLoad("Menu");
    step(2);
    EXPECT_EQ(Singleton::Instance.get(), first.get());
    int managers = 0;
    for (auto& r : engine->scenes().roots()) managers += r->name() == "Managers";
    EXPECT_EQ(managers, 1);
}

TEST_F(SceneObjects, BackgroundLoadWaitsForActivation) {
    engine->scenes().registerScene("Menu", [](Scene& scene) { scene.createRoot("Menu UI"); });
    engine->scenes().registerScene("Game", [](Scene& scene) { scene.createRoot("Board"); });
    engine->scenes().requestLoad("Menu");
    step();
    auto op = SceneManager::loadSceneAsync("Game");
    op->setAllowSceneActivation(false);
    // Thirty frames are ample for the build, so what holds the load at 0.9 is the missing
    // permission. The old scene stays whole until then, and the swap takes a single step once it
    // is allowed.
    step(30);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(engine->scenes().findRoot("Menu UI"), nullptr);
    op->setAllowSceneActivation(true);
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    EXPECT_EQ(engine->scenes().findRoot("Menu UI"), nullptr);
}

TEST_F(SceneObjects, ReparentingKeepsThePlaceOnScreen) {
    auto& a = engine->scenes().addRoot(SceneObject::create("a"));
    a.rect().setCentered({100, 50}, {200, 200});
    auto& b = engine->scenes().addRoot(SceneObject::create("b"));
    b.rect().setCentered({-100, -50}, {200, 200});
    b.rect().setLocalScale({2, 2, 1});
    auto& piece = a.createChild("piece");
    piece.rect().setCentered({10, 10}, {20, 20});
    const Vec2 before = piece.rect().canvasPosition();
    // The second argument asks for the place on the canvas to be kept. The new parent is scaled by
    // 2, so the piece's own scale must drop to 1 / 2 = 0.5 to look the same size.
    piece.setParent(&b, true);
    EXPECT_EQ(piece.parent(), &b);
    EXPECT_NEAR(piece.rect().canvasPosition().x, before.x, 1e-3);
    EXPECT_NEAR(piece.rect().canvasPosition().y, before.y, 1e-3);
    EXPECT_NEAR(piece.rect().localScale().x, 0.5f, 1e-5);
}

} // namespace

namespace {

TEST_F(SceneObjects, LifeCallbacksFollowTheObjectAndTheComponentInOrder) {
    auto detached = SceneObject::create("life");
    detached->setActive(false);
    SceneObject& object = engine->scenes().addRoot(std::move(detached));
    LifeRecorder& life = object.addComponent<LifeRecorder>();
    // This copy of the pointer keeps the list alive past the end of the component, which the last
    // check needs.
    const std::shared_ptr<std::vector<std::string>> seen = life.calls;
    std::vector<std::string>& calls = *seen;
    // The list is emptied after every check, so each one covers just the callbacks since the one
    // before, and an empty expectation means that nothing was called.
    const auto saw = [&](std::vector<std::string> expected) {
        EXPECT_EQ(calls, expected);
        calls.clear();
    };
    saw({});

    object.setActive(true);
    saw({"awake", "enable"});
    // The first step runs start() and the second gives its routine a frame to count.
    step(2);
    saw({"start"});
    ASSERT_GT(life.ticks, 0);

    life.setEnabled(false);
    saw({"disable"});
    const int ticksWhenDisabled = life.ticks;
    step();
    EXPECT_GT(life.ticks, ticksWhenDisabled) << "disabling the component alone keeps its routines";
    life.setEnabled(true);
    saw({"enable"});

    object.setActive(false);
    saw({"disable"});
    // While the object is inactive, switching the component only sets its flag. The activation
    // that follows then finds it disabled and calls nothing, and enabling it last makes the single
    // call.
    life.setEnabled(false);
    object.setActive(true);
    saw({});
    life.setEnabled(true);
    saw({"enable"});
    const int ticksAfterDeactivation = life.ticks;
    step(2);
    EXPECT_EQ(life.ticks, ticksAfterDeactivation) << "deactivating the object stopped its routine";
    saw({});

    // Destruction is put off to the next step. There the component, still enabled, is disabled
    // first and then told of its end.
    destroy(object);
    saw({});
    step();
    saw({"disable", "destroy"});
}

TEST_F(SceneObjects, AComponentAddedDisabledIsWokenButNotEnabled) {
    SceneObject& object = engine->scenes().addRoot(SceneObject::create("life"));
    auto detached = SceneObject::create("child");
    LifeRecorder& life = detached->addComponent<LifeRecorder>();
    // The component is disabled while still detached, so joining the live parent is the first time
    // it can be woken.
    life.setEnabled(false);
    object.addChild(std::move(detached));
    EXPECT_EQ(*life.calls, (std::vector<std::string>{"awake"}));
    step();
    EXPECT_EQ(*life.calls, (std::vector<std::string>{"awake"})) << "no first run while disabled";
}

} // namespace
