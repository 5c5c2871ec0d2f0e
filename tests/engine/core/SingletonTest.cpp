/*
 * Checks that the first instance holds the singleton slot, that a later one leaves it alone and is
 * gone after the next frame, and that destroying the holder frees the slot for a new instance.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/ZTSingleton.h"

using namespace engine;

namespace {

class Manager : public ZTSingleton<Manager> {
public:
    int state = 0;
    int awakened = 0;

protected:
    void OnAwake() override { ++awakened; }
};

TEST(ZTSingleton, TheSecondInstanceDestroysItselfAndTheFirstKeepsItsState) {
    Scene scene;
    HeadlessRunner run(scene);
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& first = scene.CreateObject("First").AddComponent<Manager>();
    first.state = 42;
    EXPECT_EQ(Manager::Instance(), &first);
    auto& second = scene.CreateObject("Second").AddComponent<Manager>();
    // Taken before the frame runs, because the plain reference cannot be used once the component
    // is destroyed, while the Ref then tests false.
    Ref<Manager> secondRef(second);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(second.awakened, 0);
    run.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Instance()->state, 42);
    first.object().Destroy();
    run.Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& third = scene.CreateObject("Third").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &third);
}

}  // namespace
