// The scene's ear: spatial sources fade with their distance from the listener enabled last; a listener that goes
// hands over to the one before it.
#include "engine/audio/AudioListener.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Members are built in the order they are declared, so the audio system is in the scene before the
// listener and the source are added. It has no output, since these tests read only the computed
// gain.
struct AudioListenerTest : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene};
    AudioSystem& audio = scene.AddSystem<AudioSystem>(AudioSystemDef{.deviceName = {}, .output = false});
    AudioListener& camera = scene.CreateObject("Camera").AddComponent<AudioListener>();
    AudioSource& rival = scene.CreateObject("Rival").AddComponent<AudioSource>();

    void SetUp() override {
        rival.spatialBlend = 1.0f;
        rival.minDistance = 10.0f;
        rival.maxDistance = 60.0f;
    }
    void Place(Component& c, float x) { c.transform().SetPosition({x, 0.0f, 0.0f}); }
};

TEST_F(AudioListenerTest, ASpatialSourceFadesBetweenItsDistances) {
    struct Case {
        float x, blend, gain;
    };
    // The fade is linear between the two distances: at 35 m it is (60 - 35) / (60 - 10) = 0.5.
    // Blend mixes that with full gain, so at 100 m a blend of 0.5 gives 0.5 * 1 + 0.5 * 0 = 0.5.
    // The negative x shows that the side does not matter.
    for (const Case& c : {Case{5.0f, 1.0f, 1.0f}, Case{10.0f, 1.0f, 1.0f}, Case{35.0f, 1.0f, 0.5f}, Case{60.0f, 1.0f, 0.0f},
                          Case{-100.0f, 1.0f, 0.0f}, Case{-100.0f, 0.0f, 1.0f}, Case{-100.0f, 0.5f, 0.5f}}) {
        Place(rival, c.x);
        rival.spatialBlend = c.blend;
        EXPECT_FLOAT_EQ(rival.DistanceGain(), c.gain) << "at " << c.x << " m, blend " << c.blend;
    }
}

TEST_F(AudioListenerTest, TheListenerEnabledLastHearsAndHandsBackWhenItGoes) {
    EXPECT_EQ(audio.listener(), &camera);
    AudioListener& car = scene.CreateObject("Car").AddComponent<AudioListener>();
    Place(car, 100.0f);
    // The rival is 5 m from the car, inside the minimum distance, but 95 m from the camera, beyond
    // the maximum. The gain therefore tells which of the two listeners is used.
    Place(rival, 95.0f);
    EXPECT_EQ(audio.listener(), &car);
    EXPECT_FLOAT_EQ(rival.DistanceGain(), 1.0f) << "beside the car";

    car.SetEnabled(false);
    EXPECT_EQ(audio.listener(), &camera);
    EXPECT_FLOAT_EQ(rival.DistanceGain(), 0.0f) << "95 m from the camera";
    camera.SetEnabled(false);
    EXPECT_EQ(audio.listener(), nullptr);
    EXPECT_FLOAT_EQ(rival.DistanceGain(), 1.0f) << "no ear: heard as if at it";
}

}  // namespace
}  // namespace engine
