// The player's car carries the scene's ear while it exists; the main camera's listener is the default.
#include "VehicleFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace Tarvo::Fixtures {
namespace {

class ListenerTest : public VehicleFixture {
protected:
    void SetUp() override {
        engine::Object& camera = scene.CreateObject("Main Camera");
        cameraEar = &camera.AddComponent<engine::AudioListener>();
        game->mainCameraObject = camera;
        Ground();
    }
    const engine::AudioListener* ear() { return engine::AudioSystem::Of(scene).listener(); }

    engine::AudioListener* cameraEar = nullptr;
};

TEST_F(ListenerTest, ThePlayersCarTakesTheEarAndGivesItBackWhenItGoes) {
    EXPECT_EQ(ear(), cameraEar);
    SpawnCar(0.0f, 1.2f);
    Frames(1);
    EXPECT_EQ(ear(), car->object().GetComponent<engine::AudioListener>());
    EXPECT_FALSE(cameraEar->enabled());

    // Put back at a checkpoint: the new car is made before the old one goes, and keeps the ear.
    CarController& old = *car;
    SpawnCar(5.0f, 1.2f);
    old.object().Destroy();
    Frames(1);
    EXPECT_EQ(ear(), car->object().GetComponent<engine::AudioListener>());

    car->object().Destroy();
    Frames(1);
    EXPECT_EQ(ear(), cameraEar);
    EXPECT_TRUE(cameraEar->enabled());
}

}  // namespace
}  // namespace Tarvo::Fixtures
