// The motor loops on flat ground: they rev up under the finger and fall back to idle when it lifts, smoothly,
// although the wheels roll on at the car's speed; the tyres' loop follows the rolling wheels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VehicleFixture.h"
#include "engine/audio/AudioSource.h"

namespace Tarvo::Fixtures {
namespace {

struct Sample {
    float highPitch, highVolume, lowVolume, roadVolume, spin, speed;
};

class MotorSoundTest : public VehicleFixture {
protected:
    void SetUp() override {
        Ground(-60.0f, 2000.0f);
        SpawnCar(0.0f, 1.2f);
        Frames(60);  // settles on its wheels
    }
    engine::AudioSource& Source(const char* name) const {
        return *car->object().Find(name)->GetComponent<engine::AudioSource>();
    }
    std::vector<Sample> Record(int frames) {
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const float spin = std::max(std::fabs(FrontWheel().angularVelocity()), std::fabs(BackWheel().angularVelocity()));
            out.push_back({Source("MotorHigh").pitch, Source("MotorHigh").volume, Source("MotorLow").volume,
                           Source("RoadContact").volume, spin, glm::length(car->rigidBody->velocity())});
        }
        return out;
    }
    /// The largest change of `field` from one frame to the next.
    static float LargestStep(const std::vector<Sample>& samples, float Sample::*field) {
        float most = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            most = std::max(most, std::fabs(samples[i].*field - samples[i - 1].*field));
        }
        return most;
    }
};

TEST_F(MotorSoundTest, RevsUpUnderTheFingerAndIdlesWhenItLifts) {
    Press();
    const std::vector<Sample> held = Record(180);
    Release();
    const std::vector<Sample> coasting = Record(90);

    const Sample& top = held.back();
    EXPECT_GT(top.highPitch, 1.25f);
    EXPECT_GT(top.highVolume, 0.15f);
    EXPECT_GT(top.lowVolume, 0.7f);

    // A second after the finger lifted, the car still rolls fast, and the motor is back at idle.
    const Sample& after = coasting.back();
    ASSERT_GT(after.speed, 0.5f * top.speed) << "the car stopped: this does not show coasting";
    ASSERT_GT(after.spin, 0.5f * top.spin);
    EXPECT_LT(after.highPitch, 1.05f);
    EXPECT_LT(after.highVolume, 0.05f);
    EXPECT_NEAR(after.lowVolume, 0.3f, 0.03f);
    EXPECT_GT(after.roadVolume, 0.3f) << "the tyres fell silent on rolling wheels";

    // Smooth both ways: the change spread over frames (a jump would be 0.3 to 0.5 at once).
    for (const auto* run : {&held, &coasting}) {
        EXPECT_LT(LargestStep(*run, &Sample::highPitch), 0.03f);
        EXPECT_LT(LargestStep(*run, &Sample::highVolume), 0.03f);
        EXPECT_LT(LargestStep(*run, &Sample::lowVolume), 0.08f);
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures
