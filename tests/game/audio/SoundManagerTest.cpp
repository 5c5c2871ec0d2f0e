/*
 * Runs a SoundManager in a headless scene and checks what it sends to the audio system. The
 * fixture swaps in a small library of generated tones and attaches a recorder, so a test can read
 * the clip, volume, group and loop flag of each start as well as the state of the source. Some
 * tests play on the caller's source, `motor`, and others on the manager's own ambience source. Two
 * reach further: one uses the shipped library, and one drives the mixer through the saved sound
 * settings.
 */
#include "Core/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/GameDatas.h"
#include "TempDataFolder.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"

namespace Tarvo {
namespace {

// Makes a sawtooth of 800 samples at 8000 Hz, which lasts 0.1 s. It repeats every 40 samples and
// peaks at 39 × 500 = 19500, which fits in 16 bits.
engine::AudioClip Tone(const std::string& name) {
    engine::AudioClip clip{.name = name, .channels = 1, .sampleRate = 8000, .samples = {}};
    clip.samples.resize(800);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>((i % 40) * 500);
    return clip;
}

// A scene with the sound manager over a small library made in code, every sound recorded.
struct SoundManagerTest : ::testing::Test {
    // Declared first because the runner, the audio system reference, the manager and the motor
    // source are all initialised from it in the order written.
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    engine::AudioSystem& audio = engine::AudioSystem::Of(scene);
    engine::AudioRecorder recorder;
    SoundManager& sounds = scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
    engine::AudioSource& motor = scene.CreateObject("Motor").AddComponent<engine::AudioSource>();

    SoundManagerTest() {
        AudioLibrairy library;
        for (const auto& [name, volume] : {std::pair{"Diamond", 0.8f}, {"Motor Idle low", 0.8f},
                                           {"Tire on Rocks", 0.6f}, {"Ambiance Green", 0.5f},
                                           {"Ambiance Beach", 0.4f}}) {
            library.Add({.name = name, .audioClip = audio.AddClip(Tone(name)), .volume = volume});
        }
        // Without this call the manager would play from the shipped library, as it does in
        // OnlyTheCurrentAmbienceIsHeld.
        sounds.SetAudioLibrairy(std::move(library));
        audio.SetRecorder(&recorder);
    }
    // The recorder is destroyed before the scene, so the audio system must drop its pointer first.
    ~SoundManagerTest() override { audio.SetRecorder(nullptr); }
};

TEST_F(SoundManagerTest, OneShotsPlayAtTheEntryVolumeTimesTheFactor) {
    struct Case {
        std::function<void(SoundManager&)> play;
        float volume;
    };
    const Case cases[] = {
        {[](SoundManager& s) { s.PlaySfx("Diamond"); }, 0.8f},
        {[](SoundManager& s) { s.PlaySfx("Diamond", 1.0f); }, 0.8f},
        {[](SoundManager& s) { s.PlaySfx("Diamond", 0.5f); }, 0.4f},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that entry 0 belongs to the call just made.
        recorder.Clear();
        c.play(sounds);
        ASSERT_EQ(recorder.played().size(), 1u);
        EXPECT_EQ(recorder.played()[0].clip, "Diamond");
        EXPECT_FLOAT_EQ(recorder.played()[0].volume, c.volume);
        EXPECT_EQ(recorder.played()[0].group, engine::MixerGroup::Sfx);
        EXPECT_FALSE(recorder.played()[0].loop);
    }
}

TEST_F(SoundManagerTest, ALoopOnASourceRoutesItThroughTheEffectsAndStartsIt) {
    // Starts in the wrong group on purpose, so that the move to Sfx can be seen.
    motor.group = engine::MixerGroup::Music;
    engine::AudioSource& returned = sounds.PlaySfxLoopOnSource(motor, "Motor Idle low", 0.5f);
    EXPECT_EQ(&returned, &motor);
    EXPECT_EQ(motor.group, engine::MixerGroup::Sfx);
    // The entry's 0.8 times the factor 0.5.
    EXPECT_FLOAT_EQ(motor.volume, 0.4f);
    EXPECT_TRUE(motor.loop);
    ASSERT_TRUE(motor.clip);
    EXPECT_EQ(motor.clip->name, "Motor Idle low");
    runner.RunFrames(120);  // two seconds over a clip of 0.1 s
    EXPECT_TRUE(motor.isPlaying());
}

TEST_F(SoundManagerTest, OnceOnAPlayingSourceDoesNothing) {
    sounds.PlaySfxLoopOnSource(motor, "Motor Idle low", 1.0f);
    // The loop's own start was recorded too; clearing it leaves room only for what the next call
    // adds.
    recorder.Clear();
    // The last argument asks for the sound only if the source is silent. The loop is playing, so
    // the source keeps its clip and its 0.8 and does not take 0.6 × 0.5 = 0.3.
    sounds.PlaySfxOnSource(motor, "Tire on Rocks", 0.5f, true);
    EXPECT_TRUE(recorder.played().empty());
    EXPECT_EQ(motor.clip->name, "Motor Idle low");
    EXPECT_FLOAT_EQ(motor.volume, 0.8f);
}

TEST_F(SoundManagerTest, OnceOnASilentSourceStartsTheClipAtItsVolume) {
    // The motor is silent here, so the same call takes the source over, setting its clip and its
    // volume of 0.6 × 0.5 = 0.3.
    sounds.PlaySfxOnSource(motor, "Tire on Rocks", 0.5f, true);
    ASSERT_EQ(recorder.played().size(), 1u);
    EXPECT_EQ(motor.clip->name, "Tire on Rocks");
    EXPECT_FLOAT_EQ(motor.volume, 0.3f);
    EXPECT_TRUE(motor.isPlaying());
}

TEST_F(SoundManagerTest, NotOnceSoundsOverWhatTheSourcePlays) {
    sounds.PlaySfxLoopOnSource(motor, "Motor Idle low", 1.0f);
    // Without the once flag the sound is laid over the loop, and the source keeps its own clip.
    // The one-shot's share is 0.6 × 0.5 = 0.3, and the source's 0.8 scales it to 0.24.
    sounds.PlaySfxOnSource(motor, "Tire on Rocks", 0.5f, false);
    ASSERT_EQ(recorder.played().size(), 2u);
    EXPECT_EQ(recorder.played()[1].clip, "Tire on Rocks");
    EXPECT_FLOAT_EQ(recorder.played()[1].volume, 0.8f * 0.3f);  // the source's volume × the one-shot's
    EXPECT_EQ(motor.clip->name, "Motor Idle low");
}

TEST_F(SoundManagerTest, AnAmbienceLoopsAndReplacesThePreviousOne) {
    sounds.PlayAmbiance("Ambiance Green", 0.8f);
    sounds.PlayAmbiance("Ambiance Beach", 0.8f);
    const engine::AudioSource& ambiance = sounds.ambianceSource();
    EXPECT_EQ(ambiance.clip->name, "Ambiance Beach");
    EXPECT_FLOAT_EQ(ambiance.volume, 0.4f * 0.8f);
    EXPECT_TRUE(ambiance.loop);
    // Both ambiences were started, but on one source, so the second takes the place of the first
    // and does not sound along with it.
    ASSERT_EQ(recorder.played().size(), 2u);
    EXPECT_TRUE(recorder.played()[1].loop);
}

// The shipped library on the scene's output: an ambience is read when it starts and let go with the next one
// (seven loops of 0.7 MB each, of which a race plays one).
TEST(SoundManagerLibraryTest, OnlyTheCurrentAmbienceIsHeld) {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    SoundManager& sounds = scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
    sounds.PlayAmbiance("Ambiance Green", 1.0f);
    // A weak pointer watches the clip without keeping it alive; a shared one would make the expiry
    // check below fail.
    const std::weak_ptr<const engine::AudioClip> green = sounds.ambianceSource().clip;
    ASSERT_FALSE(green.expired());
    runner.RunFrames(2);
    sounds.PlayAmbiance("Ambiance Beach", 1.0f);
    // Frames run before the check, so the old clip may be let go during a frame and need not be
    // gone when PlayAmbiance returns.
    runner.RunFrames(2);
    EXPECT_TRUE(green.expired());
    // Kept only to compare addresses: the restart below must leave the source on this same clip
    // object.
    const engine::AudioClip* beach = sounds.ambianceSource().clip.get();
    ASSERT_NE(beach, nullptr);
    EXPECT_EQ(beach->name, "Ambiance Beach");
    EXPECT_TRUE(sounds.ambianceSource().isPlaying());
    sounds.PlayAmbiance("Ambiance Beach", 1.0f);  // a restart on the same environment reads nothing again
    EXPECT_EQ(sounds.ambianceSource().clip.get(), beach);
}

TEST_F(SoundManagerTest, AnUnknownNameLogsItsErrorAndLeavesTheSourceAsItWas) {
    // Covers each of the manager's play calls, with PlaySfx both with and without a factor and
    // PlaySfxOnSource with the once flag both ways.
    const std::function<void(SoundManager&, engine::AudioSource&)> operations[] = {
        [](SoundManager& s, engine::AudioSource&) { s.PlaySfx("Horn"); },
        [](SoundManager& s, engine::AudioSource&) { s.PlaySfx("Horn", 1.0f); },
        [](SoundManager& s, engine::AudioSource&) { s.PlayAmbiance("Horn", 0.8f); },
        [](SoundManager& s, engine::AudioSource& source) {
            // Even for an unknown name the caller gets its own source back, so the returned
            // reference can still be used.
            EXPECT_EQ(&s.PlaySfxLoopOnSource(source, "Horn", 1.0f), &source);
        },
        [](SoundManager& s, engine::AudioSource& source) {
            EXPECT_EQ(&s.PlaySfxOnSource(source, "Horn", 1.0f, false), &source);
        },
        [](SoundManager& s, engine::AudioSource& source) {
            EXPECT_EQ(&s.PlaySfxOnSource(source, "Horn", 1.0f, true), &source);
        },
    };
    // These values differ from what a successful call would write, so a call that changed the
    // source before looking up the name would be caught.
    motor.group = engine::MixerGroup::Music;
    motor.volume = 0.3f;
    for (const auto& operation : operations) {
        // A new capture for each operation, so the count of 1 means one error per call and not one
        // for the whole loop.
        engine::LogCapture log;
        operation(sounds, motor);
        EXPECT_EQ(log.Count("There is no SFX named Horn in the Audio Librairy"), 1);
        EXPECT_TRUE(recorder.played().empty());
        EXPECT_EQ(motor.group, engine::MixerGroup::Music);
        EXPECT_FLOAT_EQ(motor.volume, 0.3f);
        EXPECT_FALSE(motor.clip);
        EXPECT_FALSE(motor.loop);
    }
}

// The save data's sound setters drive the scene's mixer.
TEST_F(SoundManagerTest, TheMixerFollowsTheSoundSettings) {
    Fixtures::TempDataFolder folder;
    // The preferences file lives in the temporary folder, so the folder is declared first and is
    // removed after the store is gone.
    engine::PreferenceStore preferences(folder.path() / "prefs.json");
    const GameAssets assets;
    const GameConfig config;
    // The saved data is not handed the mixer or the manager, yet its setters must still reach this
    // scene's mixer.
    GameDatas datas(assets, config, preferences);
    const engine::AudioMixer& mixer = audio.mixer();

    datas.SetMusicVolume(1.0f);
    datas.SetSfxVolume(1.0f);
    datas.SetIsSoundActive(false);
    EXPECT_EQ(mixer.GetFloat("Master"), -80.0f);
    // Turning the sound off does not stop plays from starting: this one is still recorded, only
    // with a gain of 0.
    sounds.PlaySfx("Diamond");
    ASSERT_EQ(recorder.played().size(), 1u);
    EXPECT_EQ(recorder.played()[0].gain, 0.0f);

    // Switching the sound back on must lift the master from -80 to 0 dB, while the sliders set
    // their own groups: 0.5 gives -40 and 0.25 gives -60.
    datas.SetIsSoundActive(true);
    datas.SetMusicVolume(0.5f);
    datas.SetSfxVolume(0.25f);
    EXPECT_EQ(mixer.GetFloat("Master"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("Music"), -40.0f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), -60.0f);
}

}  // namespace
}  // namespace Tarvo
