#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigateHandler.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// An interface beside the Component base: the component seen as one lies at another
// address than its Component part.
class Counter {
public:
    virtual int count() const = 0;
    int bias = 1000;

protected:
    ~Counter() = default;
};

class Ticker : public ComponentOf<Ticker>, public Counter, public INavigateHandler {
public:
    int ticks = 0;
    int count() const override { return bias + ticks; }
    bool onNavigate(const NavEvent&) override { return ++ticks > 0; }
};

class Plain : public ComponentOf<Plain> {};

// A look-up by its own class, a base class or an interface answers what dynamic_cast does,
// the first time and every time after, for each class on its own.
TEST(ComponentCast, AnswersAsADynamicCastForEveryClassAndEveryTime) {
    auto object = SceneObject::create("thing");
    Image& image = object->addComponent<Image>();
    Text& text = object->addComponent<Text>();
    Ticker& ticker = object->addComponent<Ticker>();
    Plain& plain = object->addComponent<Plain>();
    for (int time = 0; time < 2; ++time) {
        for (const auto& component : object->components()) {
            Component* c = component.get();
            EXPECT_EQ(componentCast<Graphic>(c), dynamic_cast<Graphic*>(c)) << time;
            EXPECT_EQ(componentCast<Image>(c), dynamic_cast<Image*>(c)) << time;
            EXPECT_EQ(componentCast<Counter>(c), dynamic_cast<Counter*>(c)) << time;
            EXPECT_EQ(componentCast<INavigateHandler>(c), dynamic_cast<INavigateHandler*>(c)) << time;
            EXPECT_EQ(componentCast<const Component>(static_cast<const Component*>(c)), c) << time;
        }
        EXPECT_EQ(object->getComponent<Graphic>(), &image) << "the first graphic, by its base class";
        EXPECT_EQ(object->getComponent<Text>(), &text);
        EXPECT_EQ(object->getComponent<Plain>(), &plain);
        EXPECT_EQ(object->getComponent<Counter>(), static_cast<Counter*>(&ticker));
    }
    // The interface found is the component's own, at its own address.
    ASSERT_TRUE(object->getComponent<INavigateHandler>()->onNavigate({}));
    EXPECT_EQ(object->getComponent<Counter>()->count(), 1001);
    EXPECT_EQ(componentCast<Ticker>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, FindsAComponentByABaseOnAnObjectWithoutOne) {
    auto object = SceneObject::create("plain");
    object->addComponent<Plain>();
    EXPECT_EQ(object->getComponent<Graphic>(), nullptr);
    EXPECT_EQ(object->getComponent<Counter>(), nullptr);
    EXPECT_NE(object->getComponent<Component>(), nullptr);
}

} // namespace
