/*
 * Checks how the sound switch and the two sliders become decibel values on the mixer:
 * VolumeDecibels converts one slider, and Apply sets the Master, Music and Sfx groups together.
 */
#include "Core/AudioSettings.h"

#include <gtest/gtest.h>

namespace Tarvo {
namespace {

TEST(AudioSettingsTest, SlidersMapOntoDecibels) {
    // Decibels are (volume - 1) × 80 after clamping to 0..1: 0.25 gives -60, and 1.5 counts as 1
    // and gives 0.
    const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {0.5f, -40.0f}, {0.25f, -60.0f}, {0.0f, -80.0f},
                                             {1.5f, 0.0f}, {-0.5f, -80.0f}};
    for (const auto& [volume, decibels] : cases) EXPECT_FLOAT_EQ(AudioSettings::VolumeDecibels(volume), decibels);
}

TEST(AudioSettingsTest, SoundOffSilencesTheMasterWhateverTheSliders) {
    for (const float slider : {0.0f, 0.5f, 1.0f}) {
        engine::AudioMixer mixer;
        AudioSettings::Apply(mixer, false, slider, slider);
        EXPECT_EQ(mixer.GetFloat("Master"), -80.0f);
        // At -80 dB the gain must be exactly 0, not the 0.0001 that the plain conversion would
        // give.
        EXPECT_EQ(mixer.OutputGain(engine::MixerGroup::Music), 0.0f);
        EXPECT_EQ(mixer.OutputGain(engine::MixerGroup::Sfx), 0.0f);
    }
}

TEST(AudioSettingsTest, SoundOnSetsEveryGroupFromItsSetting) {
    engine::AudioMixer mixer;
    AudioSettings::Apply(mixer, true, 0.5f, 0.75f);
    EXPECT_EQ(mixer.GetFloat("Master"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("Music"), -40.0f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), -20.0f);
}

}  // namespace
}  // namespace Tarvo
