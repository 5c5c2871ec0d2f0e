// A silent run keeps its sound files' lengths and not their samples: nobody hears it, and its voices are timed
// by length alone, so the game goes on exactly as it would with sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "WavBytes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/MemoryLedger.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace {

using engine::MemoryKind;
using engine::MemoryLedger;

class SilentClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "audio");
        // Half a second at 8 kHz.
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(folder_ / "audio/Horn.wav",
                                                     engine::test::MakeWav({.sampleRate = 8000, .frames = 4000})));
        engine::Content::SetFolder(folder_);
    }
    void TearDown() override {
        engine::Content::SetFolder({});
        std::filesystem::remove_all(folder_);
    }

    // One folder per process: CTest runs the two tests side by side, and one's tear-down must not take the other's.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tarvo-silent-clip-test-" + std::to_string(::getpid()));
};

TEST_F(SilentClipTest, ASilentSystemKeepsTheLengthAndTimesTheVoiceByIt) {
    engine::Scene scene;
    auto& audio = scene.AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = false});
    const std::size_t before = MemoryLedger::Bytes(MemoryKind::AudioClips);
    const auto clip = audio.LoadClip("Horn");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before);

    engine::AudioSource& source = scene.CreateObject("Horn").AddComponent<engine::AudioSource>();
    source.PlayOneShot(clip);
    engine::HeadlessRunner run(scene);
    run.RunFrames(24);  // 0.4 s
    EXPECT_TRUE(source.isPlaying());
    run.RunFrames(12);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentClipTest, AHeardSystemKeepsTheSamples) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Scene scene;
    auto& audio = engine::AudioSystem::Of(scene);
    if (audio.silent()) GTEST_SKIP() << "no OpenAL device here";
    const std::size_t before = MemoryLedger::Bytes(MemoryKind::AudioClips);
    const auto clip = audio.LoadClip("Horn");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 4000u);
    EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before + 8000);
}

}  // namespace
