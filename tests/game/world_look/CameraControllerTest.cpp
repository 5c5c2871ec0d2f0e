// The race camera rig: x/y follow at the configured offset after all movement, its own depth kept.
#include <gtest/gtest.h>

#include "Core/GameConfig.h"
#include "World/CameraController.h"
#include "World/GameServices.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/VirtualCamera.h"

namespace Tarvo {
namespace {

/// Moves its object by a fixed step every frame, in Update: the rig must see the new position the same frame.
class Mover : public engine::Component {
public:
    // Added once per frame with no time scaling, so n frames move the object by exactly n steps.
    // Zero leaves it where it was placed.
    glm::vec3 step{0.0f};

protected:
    void Update() override { transform().Translate(step); }
};

class CameraControllerTest : public ::testing::Test {
protected:
    // The configuration is filled in and published before the template is registered, so a rig
    // created in a test finds these offsets. All three offset components differ, which keeps a
    // swapped axis from passing.
    void SetUp() override {
        config.game.cameraOffset = {-12.0f, 4.0f, -15.0f};
        GameServices::Current().config = &config;
        CameraController::RegisterTemplate();
    }
    // The services hold a plain pointer to a member of this fixture and outlive it, so the pointer
    // is cleared before the configuration is destroyed.
    void TearDown() override { GameServices::Current().config = nullptr; }

    // Members are destroyed in reverse order: the runner goes before the scene it refers to, and
    // the configuration goes last.
    GameConfig config;
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
};

TEST_F(CameraControllerTest, FollowsInXYAfterTheTargetMovedInTheSameFrame) {
    engine::Object& car = scene.CreateObject("Car");
    car.transform().SetPosition({5.0f, 2.0f, 0.0f});
    car.AddComponent<Mover>().step = {1.0f, 0.5f, 0.0f};
    engine::Object& rig = scene.CreateObject("Rig");
    rig.transform().SetPosition({0.0f, 0.0f, -15.0f});
    auto& controller = rig.AddComponent<CameraController>();
    controller.SetTarget(&car);
    // Three frames take the car from (5, 2) to (8, 3.5), so the rig must end at (-4, 7.5). A rig
    // that read the position before the car's Update would trail by 1 in x and 0.5 in y and fail.
    runner.RunFrames(3);
    EXPECT_FLOAT_EQ(rig.transform().position().x, car.transform().position().x - 12.0f);
    EXPECT_FLOAT_EQ(rig.transform().position().y, car.transform().position().y + 4.0f);
    EXPECT_FLOAT_EQ(rig.transform().position().z, -15.0f);
}

TEST_F(CameraControllerTest, TargetDepthNeverMovesTheRigInZ) {
    engine::Object& car = scene.CreateObject("Car");
    car.AddComponent<Mover>().step = {0.0f, 0.0f, 3.0f};
    engine::Object& rig = scene.CreateObject("Rig");
    // This depth differs from the configured -15, so the check tells a rig that keeps its own z
    // from one that takes the offset's z.
    rig.transform().SetPosition({0.0f, 0.0f, -7.5f});
    rig.AddComponent<CameraController>().SetTarget(&car);
    runner.RunFrames(5);
    // Five steps of 3 make 15, which proves the target really moved in depth while the rig did
    // not.
    EXPECT_FLOAT_EQ(car.transform().position().z, 15.0f);
    EXPECT_FLOAT_EQ(rig.transform().position().z, -7.5f);
}

TEST_F(CameraControllerTest, WithoutTargetOrAfterItIsDestroyedTheRigStays) {
    engine::Object& car = scene.CreateObject("Car");
    engine::Object& rig = scene.CreateObject("Rig");
    rig.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& controller = rig.AddComponent<CameraController>();
    // A frame with no target set must leave the rig exactly where it was placed.
    runner.Frame();
    EXPECT_EQ(rig.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    controller.SetTarget(&car);
    car.Destroy();
    runner.RunFrames(2);
    EXPECT_EQ(controller.target(), nullptr);
    // The car stood at the origin, so x and y are the offset alone, while z is still the rig's own
    // 3. The rig reaches the car's last place and stays there once the target reads null.
    EXPECT_EQ(rig.transform().position(), glm::vec3(-12.0f, 4.0f, 3.0f));
}

TEST_F(CameraControllerTest, TemplateBuildsARigAtTheOffsetDepthWithTheRaceCamera) {
    engine::Object* rig = scene.Instantiate(CameraController::kTemplateName);
    ASSERT_NE(rig, nullptr);
    auto* controller = rig->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->offset(), config.game.cameraOffset);
    // Following leaves z alone, so the template itself has to place the rig at the configured
    // depth.
    EXPECT_FLOAT_EQ(rig->transform().position().z, -15.0f);
    engine::Object* lens = rig->Find(CameraController::kRaceCameraName);
    ASSERT_NE(lens, nullptr);
    auto* camera = lens->GetComponent<engine::VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->priority, CameraController::kRaceCameraPriority);
    // It looks into the course (+z) and towards the vehicle, which sits ahead of the rig in x and below it.
    const glm::vec3 forward = lens->transform().forward();
    EXPECT_GT(forward.z, 0.0f);
    EXPECT_GT(forward.x, 0.0f);
    EXPECT_LT(forward.y, 0.0f);
}

}  // namespace
}  // namespace Tarvo
