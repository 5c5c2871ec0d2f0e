/*
 * Checks how a JSON list of sounds becomes an AudioLibrairy, first with Parse on short texts and
 * then with Load on the game's own library. Parse returns an empty result for a bad text and puts
 * the reason in its second argument. The last test walks the kGameSounds table, so a name added
 * there needs a library entry and a clip as well.
 */
#include "Core/AudioLibrairy.h"

#include <gtest/gtest.h>

#include "GameSounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Tarvo {
namespace {

TEST(AudioLibrairyTest, ReadsNamesAndVolumesWithTheDefaultVolume) {
    std::string problem;
    const auto library = AudioLibrairy::Parse(
        R"({"sfx": [{"name": "Click", "volume": 0.3, "length": 0.1}, {"name": "Coin"}]})", problem);
    ASSERT_TRUE(library) << problem;
    ASSERT_EQ(library->sfxList().size(), 2u);
    EXPECT_FLOAT_EQ(library->GetSfxByName("Click")->volume, 0.3f);
    // Coin gives no volume in the text, so it gets the default of 0.8.
    EXPECT_FLOAT_EQ(library->GetSfxByName("Coin")->volume, 0.8f);
    EXPECT_EQ(library->GetSfxByName("click"), nullptr);  // names match exactly
}

TEST(AudioLibrairyTest, ABrokenFileNamesTheEntryAndTheProblem) {
    // Each text breaks one rule. Entries are counted from 0, so a missing name in the second entry
    // is reported as entry 1.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object with an \"sfx\" list"},
        {R"({"sfx": [{"name": "Click"}, {"volume": 0.5}]})", "sfx entry 1 has no name"},
        {R"({"sfx": [{"name": "Click", "volume": 1.5}]})", "sfx entry 0 (\"Click\") volume must be a number in 0..1"},
        {R"({"sfx": [{"name": "Click", "volume": "loud"}]})",
         "sfx entry 0 (\"Click\") volume must be a number in 0..1"},
        {R"({"sfx": [{"name": "Coin"}, {"name": "Coin"}]})", "sfx entry 1 (\"Coin\") repeats an earlier name"},
        {R"({"sfx": [{"name": "Wind", "loadOnPlay": 1}]})", "sfx entry 0 (\"Wind\") loadOnPlay must be true or false"},
    };
    for (const auto& [json, expected] : cases) {
        std::string problem;
        EXPECT_FALSE(AudioLibrairy::Parse(json, problem)) << json;
        // The whole message is compared, so a change of wording in Parse has to be made here too.
        EXPECT_EQ(problem, expected) << json;
    }
}

// The authored library, with the clips the build rendered.
TEST(AudioLibrairyTest, TheGameLibraryHoldsAClipForEverySoundTheGamePlays) {
    engine::Scene scene;
    // The capture has to exist before Load runs, or the problems it logs would be missed.
    engine::LogCapture log;
    const AudioLibrairy library = AudioLibrairy::Load(engine::AudioSystem::Of(scene));
    EXPECT_FALSE(log.Contains("Audio library:"));
    for (const Fixtures::GameSound& sound : Fixtures::kGameSounds) {
        const Sfx* sfx = library.GetSfxByName(sound.name);
        ASSERT_NE(sfx, nullptr) << sound.name;
        // The ambience loops are read when they start, one environment's at a time.
        const bool ambience = sound.name.starts_with("Ambiance ");
        EXPECT_EQ(sfx->loadOnPlay, ambience) << sound.name;
        // A load-on-play sound is read through the audio system here, while the others must
        // already hold their clip after Load.
        const auto clip = ambience ? engine::AudioSystem::Of(scene).ReadClip(sound.name) : sfx->audioClip;
        ASSERT_TRUE(clip) << sound.name;
        EXPECT_EQ(clip->name, sound.name);
        // An entry at volume 0 would count as present and yet never be heard.
        EXPECT_GT(sfx->volume, 0.0f) << sound.name;
        EXPECT_LE(sfx->volume, 1.0f) << sound.name;
    }
}

}  // namespace
}  // namespace Tarvo
