/*
 * Checks that Vibration passes presets on to the engine's haptics while its switch is on and drops
 * them while it is off. The switch and the haptics history are both static, so the fixture clears
 * the history around each test and leaves the switch on afterwards.
 */
#include "Core/Vibration.h"

#include <gtest/gtest.h>

namespace Tarvo {
namespace {

struct VibrationTest : ::testing::Test {
    VibrationTest() { engine::Haptics::ClearHistory(); }
    ~VibrationTest() override {
        Vibration::SetHapticsActive(true);
        engine::Haptics::ClearHistory();
    }
};

TEST_F(VibrationTest, PlaysThePresetWhileOn) {
    Vibration::SetHapticsActive(true);
    Vibration::Haptic(engine::HapticPreset::RigidImpact);
    Vibration::Haptic(engine::HapticPreset::Success);
    // The history lists presets in the order they were played, oldest first.
    EXPECT_EQ(engine::Haptics::History(),
              (std::deque{engine::HapticPreset::RigidImpact, engine::HapticPreset::Success}));
}

TEST_F(VibrationTest, PlaysNothingWhileOff) {
    Vibration::SetHapticsActive(false);
    EXPECT_FALSE(Vibration::activeState);
    for (const auto preset : {engine::HapticPreset::Selection, engine::HapticPreset::Success,
                              engine::HapticPreset::Failure, engine::HapticPreset::LightImpact,
                              engine::HapticPreset::MediumImpact, engine::HapticPreset::RigidImpact}) {
        Vibration::Haptic(preset);
    }
    EXPECT_TRUE(engine::Haptics::History().empty());
}

}  // namespace
}  // namespace Tarvo
