// Parallax layers: ride with the camera before the race, then cancel their share of its motion; global speed.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "World/ParallaxManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"

namespace Tarvo {
namespace {

// Builds the hierarchy that parallax depends on: a game manager, a camera, and a background under
// the camera with layers below it. Camera motion therefore carries every layer along, and a
// layer's own correction appears as a change in its local position. Tests add layers, switch
// canInput to start the effect, then move the camera one frame at a time and compare world or
// local positions. The speed tests skip the frames and act on the manager directly or through the
// level's event.
class ParallaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &scene.CreateObject("Game").AddComponent<GameManager>();
        camera = &scene.CreateObject("Main Camera");
        background = &scene.CreateObject("Background", camera);
        parallax = &background->AddComponent<ParallaxManager>();
    }

    // Adds the layer to the manager's list by hand, since that list is how the manager knows its
    // layers. Position and speed are both set before any frame runs.
    ParallaxElement& AddLayer(float speed, glm::vec3 local) {
        engine::Object& layer = scene.CreateObject("Layer", background);
        layer.transform().SetLocalPosition(local);
        auto& element = layer.AddComponent<ParallaxElement>();
        element.m_speedParallax = speed;
        parallax->m_parallaxElements.emplace_back(element);
        return element;
    }

    // Moves first and then runs the frame, so the components react to the new camera position
    // within the same call.
    void MoveCamera(glm::vec3 delta) {
        camera->transform().Translate(delta);
        runner.Frame();
    }

    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    GameManager* manager = nullptr;
    engine::Object* camera = nullptr;
    engine::Object* background = nullptr;
    ParallaxManager* parallax = nullptr;
};

TEST_F(ParallaxTest, BeforeTheRaceNoLayerMovesRelativeToTheCamera) {
    ParallaxElement& layer = AddLayer(0.6f, {1.0f, 2.0f, 50.0f});
    // The camera travels 20 in x and 5 in y. The local position must still match exactly, which
    // means the layers were carried along without any correction.
    for (int i = 0; i < 5; ++i) MoveCamera({4.0f, 1.0f, 0.0f});
    EXPECT_FALSE(layer.parallaxStarted());
    EXPECT_EQ(layer.transform().localPosition(), glm::vec3(1.0f, 2.0f, 50.0f));
}

// The two values always add up to 1: the layer cancels its speed's share of the camera's motion
// and keeps the rest.
struct SpeedCase {
    float speed;
    /// Fraction of the camera's displacement the layer travels in the world.
    float worldShare;
};

class ParallaxSpeedTest : public ParallaxTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ParallaxSpeedTest, ACameraDisplacementMovesTheLayerByOneMinusItsSpeedInTheWorld) {
    ParallaxElement& layer = AddLayer(GetParam().speed, {0.0f, -5.0f, 100.0f});
    // The camera is moved away from the origin before input is enabled, so a layer that measured
    // from the world origin instead of its start reference would give a wrong result.
    camera->transform().SetPosition({10.0f, 3.0f, -15.0f});
    manager->canInput = true;
    runner.Frame();
    ASSERT_TRUE(layer.parallaxStarted());
    // Taken after the frame that starts the effect, so only later camera motion counts.
    const glm::vec3 start = layer.transform().position();
    const glm::vec3 delta{40.0f, 12.0f, 0.0f};
    // Two half steps must add up to one whole. At speed 0.25 the layer ends 30 further in x and 9
    // in y for a camera move of 40 and 12.
    MoveCamera(delta * 0.5f);
    MoveCamera(delta * 0.5f);
    const glm::vec3 moved = layer.transform().position() - start;
    EXPECT_NEAR(moved.x, delta.x * GetParam().worldShare, 1e-3f);
    EXPECT_NEAR(moved.y, delta.y * GetParam().worldShare, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ParallaxSpeedTest,
                         ::testing::Values(SpeedCase{0.0f, 1.0f},    // rides with the camera
                                           SpeedCase{1.0f, 0.0f},    // stays put in the world
                                           SpeedCase{0.25f, 0.75f}));

TEST_F(ParallaxTest, TheStartReferenceIsKeptWhenInputGoesOffAgain) {
    ParallaxElement& layer = AddLayer(1.0f, {0.0f, 0.0f, 80.0f});
    manager->canInput = true;
    runner.Frame();
    const glm::vec3 start = layer.transform().position();
    manager->canInput = false;  // a retry waiting for the next touch
    // At speed 1 the layer must return to its start whatever the camera does. This move happens
    // with input off, so a reference taken anew afterwards would lose it and leave the layer
    // displaced.
    MoveCamera({-30.0f, 5.0f, 0.0f});
    manager->canInput = true;
    MoveCamera({12.0f, 0.0f, 0.0f});
    const glm::vec3 now = layer.transform().position();
    EXPECT_NEAR(now.x, start.x, 1e-3f);
    EXPECT_NEAR(now.y, start.y, 1e-3f);
}

TEST_F(ParallaxTest, GlobalSpeedWritesCompound) {
    ParallaxElement& a = AddLayer(0.5f, {});
    ParallaxElement& b = AddLayer(0.2f, {});
    parallax->SetGlobalSpeed(1.0f);
    EXPECT_FLOAT_EQ(a.m_speedParallax, 0.5f);
    parallax->SetGlobalSpeed(0.7f);
    EXPECT_FLOAT_EQ(parallax->globalSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(a.m_speedParallax, 0.35f);
    EXPECT_FLOAT_EQ(b.m_speedParallax, 0.14f);
    // Writing the same value again is not harmless: each call multiplies the current speeds, so
    // 0.5 becomes 0.35 and then 0.245.
    parallax->SetGlobalSpeed(0.7f);
    EXPECT_FLOAT_EQ(a.m_speedParallax, 0.5f * 0.7f * 0.7f);
}

TEST_F(ParallaxTest, TheLevelsAnnouncedSpeedReachesOnlyItsOwnBackground) {
    ParallaxElement& layer = AddLayer(0.5f, {});
    // The second background hangs under the same camera, so the layer can only be spared by
    // comparing the announced object itself.
    engine::Object& other = scene.CreateObject("Other Background", camera);
    Level::OnBackgroundSpawned.Raise(other, 0.7f);
    EXPECT_FLOAT_EQ(layer.m_speedParallax, 0.5f);
    Level::OnBackgroundSpawned.Raise(*background, 0.7f);
    EXPECT_FLOAT_EQ(layer.m_speedParallax, 0.35f);
}

}  // namespace
}  // namespace Tarvo
