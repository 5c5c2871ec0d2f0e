// The clips our synthesiser rendered at build time, checked the way an ear would: there, loud enough, never
// clipping, one-shots starting and ending at silence, loops without a click at the seam.
#include <gtest/gtest.h>

#include "engine/platform/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Core/AudioLibrairy.h"
#include "GameSounds.h"
#include "TempDataFolder.h"
#include "engine/audio/WavReader.h"
#include "engine/platform/Storage.h"

namespace Tarvo {
namespace {

constexpr int kFullScale = 32767;
const int kMinusOneDecibel = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));
const int kMinusTwentyDecibels = kFullScale / 10;

std::filesystem::path ClipFile(std::string_view name) {
    return engine::Content::GeneratedFolder().value_or("missing") / "audio" / (std::string(name) + ".wav");
}

std::vector<int> Samples(std::string_view name) {
    const auto bytes = engine::Storage::ReadFile(ClipFile(name));
    if (!bytes) return {};
    const auto clip = engine::WavReader::Read(std::string(name), *bytes);
    if (!clip || clip->channels != 1) return {};
    return {clip->samples.begin(), clip->samples.end()};
}

// The size of step the clip itself takes only one time in a thousand.
int RareStep(const std::vector<int>& steps) {
    std::vector<int> sorted(steps.size());
    std::transform(steps.begin(), steps.end(), sorted.begin(), [](int step) { return std::abs(step); });
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 999 / 1000];
}

TEST(GeneratedClipsTest, EveryClipIsThereLoudAndUnclipped) {
    for (const Fixtures::GameSound& sound : Fixtures::kGameSounds) {
        const std::vector<int> samples = Samples(sound.name);
        ASSERT_GT(samples.size(), 100u) << sound.name << " at " << ClipFile(sound.name);
        const int peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                    [](int a, int b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, kMinusOneDecibel) << sound.name;
        EXPECT_GE(peak, kMinusTwentyDecibels) << sound.name;
    }
}

TEST(GeneratedClipsTest, OneShotsStartAndEndInSilence) {
    for (const Fixtures::GameSound& sound : Fixtures::kGameSounds) {
        if (sound.loop) continue;
        const std::vector<int> samples = Samples(sound.name);
        ASSERT_FALSE(samples.empty()) << sound.name;
        EXPECT_LE(std::abs(samples.front()), 64) << sound.name;
        EXPECT_LE(std::abs(samples.back()), 64) << sound.name;
    }
}

// Across the seam (last sample, then the first again) the wave moves no more than it does anywhere inside the
// clip, and neither does its slope.
TEST(GeneratedClipsTest, LoopsJoinWithoutAClick) {
    for (const Fixtures::GameSound& sound : Fixtures::kGameSounds) {
        if (!sound.loop) continue;
        const std::vector<int> x = Samples(sound.name);
        ASSERT_GT(x.size(), 3u) << sound.name;
        std::vector<int> steps, bends;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(x[i] - x[i - 1]);
        for (std::size_t i = 1; i < steps.size(); ++i) bends.push_back(steps[i] - steps[i - 1]);
        const int seamStep = x.front() - x.back();
        const int seamBend = seamStep - steps.back();
        EXPECT_LE(std::abs(seamStep), RareStep(steps)) << sound.name;
        EXPECT_LE(std::abs(seamBend), RareStep(bends)) << sound.name;
        EXPECT_LE(std::abs(steps.front() - seamStep), RareStep(bends)) << sound.name;
    }
}

#ifdef TARVO_SFX_GEN
TEST(GeneratedClipsTest, RenderingAgainGivesTheSameBytes) {
    Fixtures::TempDataFolder folder;
    const std::string command =
        std::string("\"") + TARVO_SFX_GEN + "\" \"" + TARVO_AUDIO_LIBRARY + "\" \"" + folder.path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const Fixtures::GameSound& sound : Fixtures::kGameSounds) {
        const std::string file = std::string(sound.name) + ".wav";
        EXPECT_EQ(engine::Storage::ReadFile(folder.path() / file), engine::Storage::ReadFile(ClipFile(sound.name)))
            << sound.name;
    }
}
#endif

}  // namespace
}  // namespace Tarvo
