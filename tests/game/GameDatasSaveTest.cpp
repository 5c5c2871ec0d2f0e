#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GameDatasFixture.h"

namespace {

using Tarvo::GameDatas;
using Tarvo::SavedDatas;
using Tarvo::Fixtures::GameDatasFixture;

using GameDatasSaveTest = GameDatasFixture;

SavedDatas FirstLaunchRecord() {
    SavedDatas record;
    record.UpdateSaveDatas(3);
    return record;
}

TEST_F(GameDatasSaveTest, FirstLaunchOwnsTheFirstItemOfEveryKindAndWritesNothing) {
    int loaded = 0;
    auto joined = GameDatas::onLoadComplete.Join([&] { ++loaded; });
    datas->LoadDatas();
    EXPECT_EQ(loaded, 1);
    for (const auto* list : {&datas->unlockedBodies(), &datas->unlockedWheels(), &datas->unlockedFlags(),
                             &datas->unlockedFxs(), &datas->unlockedCars()}) {
        EXPECT_EQ(*list, std::vector<int>{0});
    }
    EXPECT_EQ(datas->carLevels(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(datas->nationsDefeated().empty());
    EXPECT_EQ(datas->playerName(), "YOU");
    EXPECT_FALSE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(SaveExists());
}

TEST_F(GameDatasSaveTest, FileFromBeforeMoreCarsGetsLevelZeroForTheNewCarsOnly) {
    WriteSaveJson(R"({"softCurrency":4321,"playerName":"Ada","unlockedCars":[0],"carLevels":[2],"levelProgression":7})");
    datas->LoadDatas();
    SavedDatas expected = FirstLaunchRecord();
    expected.softCurrency = 4321;
    expected.playerName = "Ada";
    expected.carLevels = {2, 0, 0};
    expected.levelProgression = 7;
    EXPECT_EQ(datas->savedDatas(), expected);
}

TEST_F(GameDatasSaveTest, EmptyOwnedListLoadsAsTheStartingItem) {
    for (const char* key : {"unlockedBodies", "unlockedWheels", "unlockedFlags", "unlockedFxs", "unlockedCars"}) {
        WriteSaveJson(std::string(R"({")") + key + R"(":[],"softCurrency":5})");
        Relaunch();
        EXPECT_EQ(datas->savedDatas(), [] {
            SavedDatas r = FirstLaunchRecord();
            r.softCurrency = 5;
            return r;
        }()) << key;
    }
}

TEST_F(GameDatasSaveTest, UnknownKeyIsDroppedFromTheFile) {
    WriteSaveJson(R"({"softCurrency":10,"retiredField":"x"})");
    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 10u);
    EXPECT_EQ(SaveJson().find("retiredField"), std::string::npos);
    datas->SetSoftCurrency(11);
    datas->SaveDatas();
    EXPECT_EQ(SaveJson().find("retiredField"), std::string::npos);
    EXPECT_NE(SaveJson().find(R"("softCurrency":11,)"), std::string::npos);
}

TEST_F(GameDatasSaveTest, DamagedFilesAreDeletedAndGiveDefaults) {
    const std::string valid = Tarvo::SaveFile::Write(R"({"softCurrency":99})");
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty file", ""},
        {"truncated in the header", valid.substr(0, 9)},
        {"truncated in the string", valid.substr(0, valid.size() - 5)},
        {"without its end record", valid.substr(0, valid.size() - 1)},
        {"root is not a string", valid.substr(0, 17) + std::string("\x05\x01\x00\x00\x00", 5) + valid.substr(17)},
        {"garbage", std::string("\x93\x11\xFE garbage \x00\x01", 14)},
        {"plain JSON without the stream", R"({"softCurrency":99})"},
        {"stream holding malformed JSON", Tarvo::SaveFile::Write(R"({"softCurrency":)")},
        {"stream holding a JSON array", Tarvo::SaveFile::Write("[99]")},
    };
    for (const auto& [what, bytes] : files) {
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(SavedDatas::path(), bytes));
        log.Clear();
        Relaunch();
        EXPECT_FALSE(SaveExists()) << what;
        EXPECT_EQ(datas->savedDatas(), FirstLaunchRecord()) << what;
        EXPECT_TRUE(log.Contains("is damaged")) << what;
    }
}

TEST_F(GameDatasSaveTest, SaveWithNothingChangedWritesNothing) {
    WriteSaveJson(R"({"softCurrency":3})");
    datas->LoadDatas();
    std::filesystem::remove(SavedDatas::path());
    datas->SaveDatas();
    EXPECT_FALSE(SaveExists());

    datas->SetHardCurrency(8);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    ASSERT_TRUE(SaveExists());
    std::filesystem::remove(SavedDatas::path());
    datas->SaveDatas();
    EXPECT_FALSE(SaveExists());
}

TEST_F(GameDatasSaveTest, ChangesSurviveARelaunch) {
    datas->LoadDatas();
    datas->SetSoftCurrency(18'446'744'073'709'551'615ULL);
    datas->SetPlayerName("Zoë");
    datas->SetHasClaimedFreeToken(true);
    datas->SetIsTicketFTUEShown(true);
    datas->SetTotalSkipTicketWyrOpened(3);
    datas->SetIsVibrationActive(false);
    datas->SetMusicVolume(0.25f);
    datas->SaveDatas();
    const SavedDatas saved = datas->savedDatas();
    Relaunch();
    EXPECT_EQ(datas->savedDatas(), saved);
    EXPECT_FALSE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 0.25f);
    EXPECT_TRUE(datas->isSoundActive());
}

TEST_F(GameDatasSaveTest, PreferencesUseTheirFixedKeysAndTypes) {
    datas->LoadDatas();
    datas->SetIsSoundActive(false);
    datas->SetSfxVolume(0.5f);
    datas->SaveDatas();
    engine::PreferenceStore stored(folder.path() / "prefs.json");
    EXPECT_EQ(stored.GetInt("muM46mbgv4674mblh353", -1), 0);
    EXPECT_EQ(stored.GetInt("kb457hfj343jbj3535l2", -1), 1);
    EXPECT_EQ(stored.GetFloat("387649jvukg3563jv2gvhjkh", -1.0f), 1.0f);
    EXPECT_EQ(stored.GetFloat("35ljnmh3546754jkbj078jh", -1.0f), 0.5f);
}

TEST_F(GameDatasSaveTest, MissingPreferenceKeysGiveDefaultsAndAnyNonZeroIntegerIsOn) {
    preferences->SetInt("muM46mbgv4674mblh353", 5);
    preferences->SetInt("kb457hfj343jbj3535l2", 0);
    preferences->Save();
    Relaunch();
    EXPECT_TRUE(datas->isSoundActive());
    EXPECT_FALSE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 1.0f);
    EXPECT_EQ(datas->sfxVolume(), 1.0f);
}

TEST_F(GameDatasSaveTest, LoadSettingsPushesTheMixerAndLeavesTheDataClean) {
    preferences->SetInt("muM46mbgv4674mblh353", 0);
    preferences->SetFloat("387649jvukg3563jv2gvhjkh", 0.5f);
    preferences->SetFloat("35ljnmh3546754jkbj078jh", 0.0f);
    preferences->Save();
    Relaunch();
    std::vector<std::pair<std::string, float>> mixer;
    auto joined = GameDatas::onMixerVolumeChange.Join(
        [&](std::string_view name, float decibels) { mixer.emplace_back(name, decibels); });
    datas->LoadSettings();
    EXPECT_EQ(mixer, (std::vector<std::pair<std::string, float>>{{"Master", -80.0f}, {"Music", -40.0f}, {"Sfx", -80.0f}}));
    EXPECT_FALSE(datas->dirty());
    mixer.clear();
    datas->SetIsSoundActive(true);
    EXPECT_EQ(mixer, (std::vector<std::pair<std::string, float>>{{"Master", 0.0f}}));
}

TEST_F(GameDatasSaveTest, FailedWriteKeepsTheDataDirtyForTheNextSave) {
    datas->LoadDatas();
    std::filesystem::create_directory(SavedDatas::path());  // nothing can be renamed over a folder
    datas->SetSoftCurrency(1);
    datas->SaveDatas();
    EXPECT_TRUE(datas->dirty());
    EXPECT_FALSE(engine::Storage::Exists(folder.path() / "prefs.json"));
    std::filesystem::remove(SavedDatas::path());
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_NE(SaveJson().find(R"("softCurrency":1,)"), std::string::npos);
}

TEST_F(GameDatasSaveTest, CloudRecordIsWrittenToTheFileAndUsed) {
    SavedDatas cloud;
    cloud.softCurrency = 777;
    std::vector<std::uint64_t> pushed;
    SavedDatas::SetCloudHooks({.load = [&](const SavedDatas::CloudCallback& answer) { answer(cloud); },
                               .save = [&](const SavedDatas& record) { pushed.push_back(record.softCurrency); }});
    WriteSaveJson(R"({"softCurrency":1})");
    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 777u);
    EXPECT_EQ(datas->unlockedBodies(), std::vector<int>{0});
    EXPECT_NE(SaveJson().find(R"("softCurrency":777,)"), std::string::npos);
    datas->SetSoftCurrency(778);
    datas->SaveDatas();
    EXPECT_EQ(pushed, std::vector<std::uint64_t>{778});
}

}  // namespace
