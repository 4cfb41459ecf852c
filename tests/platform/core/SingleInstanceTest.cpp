/*
 * Checks the two helpers for components of which one is in charge: claimInstance(), which decides
 * who holds a static reference, and callLive(), which calls through a reference only while its
 * target exists. The claim tests run once for each row of a table that pairs what a second copy
 * does with how long the holder lives. A claim is made inside awake() and is settled at once, but
 * a copy that gives way is destroyed in the next step, so results are checked on both sides of it.
 */
#include "platform/core/SingleInstance.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class Claimer : public ComponentOf<Claimer> {
public:
    static inline Ref<Claimer> Instance;
    // These choices are read in awake(), so they have to be set before the object joins a live
    // scene.
    SecondCopy second = SecondCopy::DestroysItself;
    Lifetime lifetime = Lifetime::EndsWithScene;
    bool claimed = false;
    void awake() override { claimed = claimInstance(Instance, *this, second, lifetime); }
};

struct ClaimCase {
    const char* name;
    SecondCopy second;
    Lifetime lifetime;
    // The first two flags can differ: a copy that stays without the instance lives on but does not
    // hold it. Surviving loads needs both the instance and the lifetime that asks for it.
    bool secondHoldsInstance;
    bool secondSurvivesFrame;
    bool secondSurvivesLoads;
};

const ClaimCase kClaimCases[] = {
    {"DestroysItselfSurvivesLoads", SecondCopy::DestroysItself, Lifetime::SurvivesLoads, false, false, false},
    {"DestroysItselfEndsWithScene", SecondCopy::DestroysItself, Lifetime::EndsWithScene, false, false, false},
    {"StaysWithout", SecondCopy::StaysWithout, Lifetime::EndsWithScene, false, true, false},
    {"StaysWithoutSurvivesLoads", SecondCopy::StaysWithout, Lifetime::SurvivesLoads, false, true, false},
    {"TakesOverSurvivesLoads", SecondCopy::TakesOver, Lifetime::SurvivesLoads, true, true, true},
    {"TakesOverEndsWithScene", SecondCopy::TakesOver, Lifetime::EndsWithScene, true, true, false},
};

class SingleInstance : public testsupport::EngineFixture, public ::testing::WithParamInterface<ClaimCase> {
protected:
    void TearDown() override {
        // The static reference is shared by all the tests in the program, so it is cleared here
        // and the next test starts with no holder.
        Claimer::Instance = nullptr;
        EngineFixture::TearDown();
    }
    Ref<Claimer> makeCopy(const std::string& name) {
        auto object = SceneObject::create(name);
        Claimer& claimer = object->addComponent<Claimer>();
        claimer.second = GetParam().second;
        claimer.lifetime = GetParam().lifetime;
        // Joining the scene wakes the component and so makes the claim, which is why the choices
        // are filled in above. What comes back is a reference that turns empty if the copy is
        // destroyed.
        engine->scenes().addRoot(std::move(object));
        return claimer;
    }
};

TEST_P(SingleInstance, TheCallNamesWhatASecondCopyDoes) {
    const ClaimCase& c = GetParam();
    Ref<Claimer> first = makeCopy("first");
    ASSERT_TRUE(first && first->claimed);
    EXPECT_EQ(Claimer::Instance.get(), first.get());
    EXPECT_EQ(first->sceneObject().survivesLoads(), c.lifetime == Lifetime::SurvivesLoads);

    // Even a copy that is to destroy itself is still there until the step, so its flags can be
    // read here.
    Ref<Claimer> second = makeCopy("second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->claimed, c.secondHoldsInstance);
    EXPECT_EQ(Claimer::Instance.get(), c.secondHoldsInstance ? second.get() : first.get());
    EXPECT_EQ(second->sceneObject().survivesLoads(), c.secondSurvivesLoads)
        << "only the holder of Instance is kept across loads";
    EXPECT_EQ(isInstance(Claimer::Instance, *second), c.secondHoldsInstance);

    // Only now does a rejected copy go. The first one stays even when another has taken over the
    // instance from it.
    step();
    EXPECT_TRUE(first) << "the first copy is never destroyed by a second one";
    EXPECT_EQ(static_cast<bool>(second), c.secondSurvivesFrame);
    EXPECT_EQ(engine->scenes().findRoot("second") != nullptr, c.secondSurvivesFrame);
}

TEST_P(SingleInstance, ACopyMadeAfterTheLiveOneIsDestroyedClaimsAgain) {
    Ref<Claimer> first = makeCopy("first");
    destroy(first->sceneObject());
    step();
    // Nobody assigned the static reference: it turned empty because its object was destroyed. The
    // next copy therefore claims as a first one, whatever the table says about second copies.
    ASSERT_FALSE(Claimer::Instance);
    Ref<Claimer> next = makeCopy("next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(Claimer::Instance.get(), next.get());
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Behaviours, SingleInstance, ::testing::ValuesIn(kClaimCases),
                         [](const auto& param) { return std::string(param.param.name); });

class Target : public ComponentOf<Target> {
public:
    int calls = 0;
    void poke() { ++calls; }
};

using CallLive = testsupport::EngineFixture;

TEST_F(CallLive, CallsTheLiveOneAndSaysOnceWhenItIsMissing) {
    std::vector<std::string> lines;
    // The sink writes to a local list, so the previous one is put back before the list goes out of
    // scope.
    const LogSink previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    SceneObject& object = engine->scenes().addRoot(SceneObject::create("target"));
    Ref<Target> target = object.addComponent<Target>();

    // A member function and a lambda are both accepted as the call, and the result tells whether
    // it was made.
    EXPECT_TRUE(callLive(target, "CallLive: no target (a)", &Target::poke));
    EXPECT_TRUE(callLive(target, "CallLive: no target (a)", [](Target& t) { t.poke(); }));
    EXPECT_EQ(target->calls, 2);
    EXPECT_TRUE(lines.empty()) << "nothing is logged while the target is live";

    destroy(object);
    step();
    ASSERT_FALSE(target);
    EXPECT_FALSE(callLive(target, "CallLive: no target (a)", &Target::poke));
    EXPECT_FALSE(callLive(target, "CallLive: no target (a)", &Target::poke));
    // The target is the same but the text is new, and it is logged again. What has been said is
    // thus remembered by the text, not by the reference.
    EXPECT_FALSE(callLive(target, "CallLive: no target (b)", &Target::poke));
    setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"CallLive: no target (a)", "CallLive: no target (b)"}))
        << "each missing line is said once, a different one again";
}

} // namespace
