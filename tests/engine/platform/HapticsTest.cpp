/*
 * Checks the haptics switch, the history of played presets and the pulse behind each preset. The
 * tests read the history instead of feeling for a vibration.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Switch and history are static, so each test starts enabled with an empty history, and the switch
// is turned back on afterwards even if a test fails midway.
struct HapticsTest : ::testing::Test {
    void SetUp() override {
        Haptics::SetEnabled(true);
        Haptics::ClearHistory();
    }
    void TearDown() override { Haptics::SetEnabled(true); }
};

TEST_F(HapticsTest, PlayedPresetsAreRecordedInOrder) {
    Haptics::Play(HapticPreset::Success);
    Haptics::Play(HapticPreset::RigidImpact);
    EXPECT_EQ(Haptics::History(), (std::deque{HapticPreset::Success, HapticPreset::RigidImpact}));
}

TEST_F(HapticsTest, TheSwitchOffPlaysNothing) {
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::enabled());
    Haptics::Play(HapticPreset::Selection);
    EXPECT_TRUE(Haptics::History().empty());
    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::Failure);
    // The preset played while switched off is dropped for good, not queued until the switch
    // returns.
    EXPECT_EQ(Haptics::History(), (std::deque{HapticPreset::Failure}));
}

TEST_F(HapticsTest, HistoryKeepsTheMostRecent) {
    // Six plays more than fit, counting the one below, so the oldest entries must make room.
    for (std::size_t i = 0; i < Haptics::kHistorySize + 5; ++i) Haptics::Play(HapticPreset::LightImpact);
    Haptics::Play(HapticPreset::MediumImpact);
    const auto history = Haptics::History();
    EXPECT_EQ(history.size(), Haptics::kHistorySize);
    EXPECT_EQ(history.back(), HapticPreset::MediumImpact);
}

TEST_F(HapticsTest, EveryPresetHasANameAndAFeltPulse) {
    // The list is written by hand: a new preset has to be added here to be covered.
    for (HapticPreset preset : {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Failure,
                                HapticPreset::LightImpact, HapticPreset::MediumImpact, HapticPreset::RigidImpact}) {
        const HapticPulse pulse = Haptics::PulseOf(preset);
        EXPECT_GT(pulse.durationMs, 0u);
        // Summed because a pulse may use only one of the two frequencies.
        EXPECT_GT(pulse.lowFrequency + pulse.highFrequency, 0.0f);
        EXPECT_NE(Haptics::NameOf(preset), "Unknown");
    }
}

}  // namespace
}  // namespace engine
