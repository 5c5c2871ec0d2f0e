/*
 * Checks the mixer's arithmetic without a scene or a device. A slider volume becomes decibels, is
 * stored under a group's name, and comes out of OutputGain as a linear factor that includes the
 * master's. Each test builds its own mixer, so no level carries over from one to another.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SliderCase {
    float volume;
    float decibels;
};

class SliderToDecibels : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderToDecibels, MapsVolumeOntoTheMixer) {
    EXPECT_FLOAT_EQ(AudioMixer::VolumeToDecibels(GetParam().volume), GetParam().decibels);
}

// The slider is linear in decibels, from -80 at 0 to 0 at 1: a volume of 0.25 gives -80 + 0.25 *
// 80 = -60.
INSTANTIATE_TEST_SUITE_P(Settings, SliderToDecibels,
                         ::testing::Values(SliderCase{0.5f, -40.0f}, SliderCase{1.0f, 0.0f},
                                           SliderCase{0.0f, -80.0f}, SliderCase{0.25f, -60.0f}));

TEST(AudioMixer, ExposesTheThreeGroupsByName) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("Music", AudioMixer::VolumeToDecibels(0.5f)));
    EXPECT_EQ(mixer.GetFloat("Music"), -40.0f);
    EXPECT_TRUE(mixer.SetFloat("Master", -80.0f));
    EXPECT_EQ(mixer.GetFloat("Master"), -80.0f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), 0.0f);
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), std::nullopt);
    // One message for the two calls above: setting and then reading an unknown name does not log
    // twice.
    EXPECT_EQ(log.Count("Audio mixer: no exposed parameter MusicVolume"), 1);
}

TEST(AudioMixer, SoundOffSilencesEveryGroupWhateverTheirVolumes) {
    AudioMixer mixer;
    mixer.SetFloat("Music", 0.0f);
    mixer.SetFloat("Sfx", 10.0f);
    mixer.SetFloat("Master", -80.0f);
    for (MixerGroup group : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx}) {
        // The comparison is exact because -80 dB counts as silence; the plain formula would leave
        // 0.0001. The 10 dB boost on Sfx cannot bring it back.
        EXPECT_EQ(mixer.OutputGain(group), 0.0f);
    }
}

TEST(AudioMixer, GroupGainsMultiplyThroughTheMaster) {
    AudioMixer mixer;
    mixer.SetFloat("Master", -20.0f);
    mixer.SetFloat("Music", -40.0f);
    EXPECT_NEAR(mixer.OutputGain(MixerGroup::Master), 0.1f, 1e-6f);
    // Decibels turn into gain as 10^(dB / 20), so the master's 0.1 times the group's 0.01 gives
    // 0.001. Sfx was left at 0 dB and carries the master's gain alone.
    EXPECT_NEAR(mixer.OutputGain(MixerGroup::Music), 0.001f, 1e-7f);
    EXPECT_NEAR(mixer.OutputGain(MixerGroup::Sfx), 0.1f, 1e-6f);
}

TEST(AudioMixer, VolumesAreClampedToTheMixerRange) {
    AudioMixer mixer;
    mixer.SetFloat("Sfx", -200.0f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), -80.0f);
    mixer.SetFloat("Sfx", 99.0f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), 20.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
    // Only the bottom of the range is cut to zero; a level just above it still gives some gain.
    EXPECT_EQ(AudioMixer::DecibelsToGain(-79.9f) > 0.0f, true);
}

}  // namespace
}  // namespace engine
