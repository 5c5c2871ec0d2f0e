/*
 * Plays generated clips through sources and checks both what the audio system reports and what a
 * recorder noted at the moment each sound started. Time passes only when the headless runner steps
 * frames, so durations are counted in frames of a sixtieth of a second. Most tests share a fixture
 * that uses the null device; the last one asks for a device that does not exist and follows the
 * silent path, where sounds must still end on time.
 */
#include "engine/audio/AudioSource.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// These tests play through OpenAL Soft's null device on any machine, whatever the test runner passes on; OpenAL
// reads the variable when it opens its first device, so it must be set before any test runs.
[[maybe_unused]] const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Makes a mono sawtooth at 8000 samples per second: 0.05 s gives 400 samples. The wave climbs in
// steps of 800 and repeats after 40 samples, so its peak is 39 * 800 = 31200, which fits a 16-bit
// sample.
AudioClip Tone(const std::string& name, float seconds) {
    AudioClip clip{.name = name, .channels = 1, .sampleRate = 8000, .samples = {}};
    clip.samples.resize(static_cast<std::size_t>(seconds * 8000.0f));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>((i % 40) * 800);
    return clip;
}

// Runs on OpenAL Soft's null device (the tests' environment), so sounds really go through OpenAL.
struct AudioSourceTest : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene};
    AudioSystem& audio = AudioSystem::Of(scene);
    AudioRecorder recorder;
    AudioSource& source = scene.CreateObject("Motor").AddComponent<AudioSource>();

    // The recorder is attached before the test body runs, so it sees each sound the test plays.
    void SetUp() override { audio.SetRecorder(&recorder); }
};

TEST_F(AudioSourceTest, OpensTheNullDeviceRatherThanRunningSilent) { EXPECT_FALSE(audio.silent()); }

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStopped) {
    source.clip = audio.AddClip(Tone("Motor Idle low", 0.05f));
    source.loop = true;
    source.Play();
    runner.RunFrames(600);  // ten seconds of frames over a clip of 50 ms
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The clip went round about 200 times, yet the recorder holds a single entry: it notes the
    // start of a sound, not its repeats.
    ASSERT_EQ(recorder.played().size(), 1u);
    EXPECT_EQ(recorder.played()[0].clip, "Motor Idle low");
    EXPECT_TRUE(recorder.played()[0].loop);
}

TEST_F(AudioSourceTest, GainIsVolumeTimesTheGroupAndMasterGains) {
    audio.mixer().SetFloat("Master", -20.0f);
    audio.mixer().SetFloat("Music", AudioMixer::VolumeToDecibels(0.5f));
    source.group = MixerGroup::Music;
    source.volume = 0.8f;
    source.pitch = 1.5f;
    source.PlayOneShot(audio.AddClip(Tone("Level Won", 1.0f)), 0.5f);
    ASSERT_EQ(recorder.played().size(), 1u);
    const PlayedSound& played = recorder.played()[0];
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    // The source's 0.8 times the one-shot's 0.5 gives the volume of 0.4. The master at -20 dB adds
    // a factor of 0.1, and the slider's 0.5 means -40 dB for Music, a factor of 0.01.
    EXPECT_NEAR(played.gain, 0.4f * 0.1f * 0.01f, 1e-7f);
    EXPECT_FLOAT_EQ(played.pitch, 1.5f);
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.group, MixerGroup::Music);
}

TEST_F(AudioSourceTest, SoundOffGivesZeroGainToEverySound) {
    audio.mixer().SetFloat("Master", -80.0f);
    source.PlayOneShot(audio.AddClip(Tone("Click", 0.1f)));
    // A muted sound is still started and recorded, only with no gain.
    ASSERT_EQ(recorder.played().size(), 1u);
    EXPECT_EQ(recorder.played()[0].gain, 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
    const auto diamond = audio.AddClip(Tone("Diamond", 5.0f));
    source.clip = audio.AddClip(Tone("Tire on Rocks", 5.0f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(diamond);
    source.PlayOneShot(diamond);
    // The loop and both one-shots count separately, so playing the same clip again neither
    // replaces nor merges with the first. Stop then ends the one-shots together with the loop,
    // though their 5 s are not over.
    EXPECT_EQ(recorder.played().size(), 3u);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    source.clip = audio.AddClip(Tone("Checkpoint", 1.0f));
    source.loop = true;
    source.Play();
    // Deactivating the object stops a loop already under way, and a later Play is refused with a
    // message. The recorder therefore still holds only the first sound.
    source.object().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    LogCapture log;
    source.Play();
    EXPECT_EQ(log.Count("Audio: cannot play a disabled audio source"), 1);
    EXPECT_EQ(recorder.played().size(), 1u);
}

TEST_F(AudioSourceTest, ClipsLoadByNameFromTheContentFolderOnce) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvo-audio-content";
    std::filesystem::create_directories(folder / "audio");
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "audio/Motor Start.wav", test::MakeWav({})));
    // Four bytes are too few for a WAV header, so this file exists but cannot be read. It takes
    // the failure path along with the missing one.
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "audio/Broken.wav", "RIFF"));
    Content::SetFolder(folder);
    const auto clip = audio.LoadClip("Motor Start");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Motor Start");
    // Comparing the pointers shows that the second load hands back the clip already held instead
    // of reading the file again.
    EXPECT_EQ(audio.LoadClip("Motor Start"), clip);
    LogCapture log;
    EXPECT_EQ(audio.LoadClip("Broken"), nullptr);
    EXPECT_EQ(audio.LoadClip("Missing"), nullptr);
    EXPECT_EQ(log.Count("Audio: could not load clip Broken"), 1);
    EXPECT_EQ(log.Count("Audio: could not load clip Missing"), 1);
    // The content folder is shared by the whole process, so it is reset before the files are
    // removed and later tests do not look there.
    Content::SetFolder({});
    std::filesystem::remove_all(folder);
}

TEST(SilentAudio, WithoutADeviceSourcesKeepTimeAndTheLogSaysSoOnce) {
    LogCapture log;
    Scene scene;
    HeadlessRunner runner{scene};
    // Added before any source exists, so that AudioSystem::Of finds this system for the scene, as
    // checked below.
    AudioSystem& audio = scene.AddSystem<AudioSystem>(AudioSystemDef{.deviceName = "no such sound card"});
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(log.Count("Audio: no output device, running silent"), 1);

    AudioSource& source = scene.CreateObject("Sfx").AddComponent<AudioSource>();
    EXPECT_EQ(&AudioSystem::Of(scene), &audio);
    source.pitch = 2.0f;
    source.PlayOneShot(audio.AddClip(Tone("Pop up", 1.0f)));
    runner.RunFrames(27);  // 0.45 s at double speed: 0.9 s of the clip
    EXPECT_TRUE(source.isPlaying());
    // Six more frames make 33, or 0.55 s. At double speed that is 1.1 s of a 1 s clip, so the
    // one-shot has ended even with no device to report it.
    runner.RunFrames(6);
    EXPECT_FALSE(source.isPlaying());

    source.clip = audio.AddClip(Tone("Ambiance", 0.1f));
    source.loop = true;
    source.Play();
    // Two seconds over a clip of 0.1 s: a loop must not run out on the silent clock either.
    runner.RunFrames(120);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(log.Count("Audio: no output device, running silent"), 1);
}

}  // namespace
}  // namespace engine
