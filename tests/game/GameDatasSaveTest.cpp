/*
 * Tests the save file and the preferences through whole launches: write some bytes, load them with
 * a new GameDatas, then compare the record, the files on disk and the log. A changed value marks
 * the data dirty, SaveDatas writes and clears the mark, and a failed write leaves it set for
 * another try. Each write keeps the former save as a backup, which a damaged file falls back to.
 * Several tests break the disk on purpose, with a directory in the file's place, missing rights or
 * a size limit, and must undo that before they read the results.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GameDatasFixture.h"

namespace {

using Tarvo::GameDatas;
using Tarvo::SavedDatas;
using Tarvo::Fixtures::GameDatasFixture;

using GameDatasSaveTest = GameDatasFixture;

// The record a first launch ends up with. The 3 is the number of cars in the fixture catalogue,
// which sets the length of carLevels.
SavedDatas FirstLaunchRecord() {
    SavedDatas record;
    record.UpdateSaveDatas(3);
    return record;
}

TEST_F(GameDatasSaveTest, FirstLaunchOwnsTheFirstItemOfEveryKindAndWritesNothing) {
    int loaded = 0;
    // Joined before the load, because the event is sent during LoadDatas.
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
    // The defaults do not count as a change, so this save is skipped and no file appears.
    datas->SaveDatas();
    EXPECT_FALSE(SaveExists());
}

TEST_F(GameDatasSaveTest, FileFromBeforeMoreCarsGetsLevelZeroForTheNewCarsOnly) {
    WriteSaveJson(R"({"softCurrency":4321,"playerName":"Ada","unlockedCars":[0],"carLevels":[2],"levelProgression":7})");
    datas->LoadDatas();
    // Comparing the whole record also proves that fields absent from the JSON take their
    // first-launch values. The single stored level stays with car 0, and the two other cars get 0.
    SavedDatas expected = FirstLaunchRecord();
    expected.softCurrency = 4321;
    expected.playerName = "Ada";
    expected.carLevels = {2, 0, 0};
    expected.levelProgression = 7;
    EXPECT_EQ(datas->savedDatas(), expected);
}

TEST_F(GameDatasSaveTest, EmptyOwnedListLoadsAsTheStartingItem) {
    for (const char* key : {"unlockedBodies", "unlockedWheels", "unlockedFlags", "unlockedFxs", "unlockedCars"}) {
        // Builds, for instance, {"unlockedBodies":[],"softCurrency":5}. The coins show that the
        // rest of the file was still read.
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
    // Loading alone has already rewritten the file without the key, before any change or save by
    // the test.
    EXPECT_EQ(SaveJson().find("retiredField"), std::string::npos);
    datas->SetSoftCurrency(11);
    datas->SaveDatas();
    EXPECT_EQ(SaveJson().find("retiredField"), std::string::npos);
    // The trailing comma is part of the search, so that 110 or 11000 would not match.
    EXPECT_NE(SaveJson().find(R"("softCurrency":11,)"), std::string::npos);
}

// Each entry pairs a label for the failure messages with the bytes to write. Strings with zero
// bytes inside are built with an explicit length, since a plain C string would end at the first
// zero. The cases cover a broken stream, an intact stream around bad JSON, and a valid save with
// extra bytes after it.
std::vector<std::pair<const char*, std::string>> DamagedFiles() {
    const std::string valid = Tarvo::SaveFile::Write(R"({"softCurrency":99})");
    return {
        {"empty file", ""},
        {"truncated in the header", valid.substr(0, 9)},
        {"truncated in the string", valid.substr(0, valid.size() - 5)},
        {"without its end record", valid.substr(0, valid.size() - 1)},
        {"root is not a string", valid.substr(0, 17) + std::string("\x05\x01\x00\x00\x00", 5) + valid.substr(17)},
        {"a bit flipped in the header", std::string(1, '\x01') + valid.substr(1)},
        {"garbage", std::string("\x93\x11\xFE garbage \x00\x01", 14)},
        {"plain JSON without the stream", R"({"softCurrency":99})"},
        {"stream holding malformed JSON", Tarvo::SaveFile::Write(R"({"softCurrency":)")},
        {"stream holding a JSON array", Tarvo::SaveFile::Write("[99]")},
        {"a valid save followed by 1 MB of zeros", valid + std::string(1 << 20, '\0')},
    };
}

// The only copy of a save is never destroyed: it goes aside as product.sav.damaged, and the backup kept by the
// last write loads in its place.
TEST_F(GameDatasSaveTest, AFileThatCannotBeParsedIsMovedAsideAndTheBackupLoads) {
    datas->LoadDatas();
    datas->SetTotalLevelDoneCount(2);
    datas->SaveDatas();
    // Taken between the two saves, so it equals what the second save leaves in the backup: a count
    // of 2, while the main file holds 3.
    SavedDatas good = datas->savedDatas();
    datas->SetTotalLevelDoneCount(3);
    datas->SaveDatas();
    for (const auto& [what, bytes] : DamagedFiles()) {
        // Only the main file is damaged in each pass. The same record is expected each time, so
        // restoring the backup must not use it up.
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(SavedDatas::path(), bytes));
        log.Clear();
        Relaunch();
        // The damaged bytes are kept exactly, and each pass replaces those set aside by the pass
        // before.
        EXPECT_EQ(engine::Storage::ReadFile(SavedDatas::damagedPath()), bytes) << what;
        EXPECT_EQ(datas->savedDatas(), good) << what;
        EXPECT_TRUE(log.Contains("Save file " + SavedDatas::path().string() + " cannot be parsed: ")) << what;
        EXPECT_TRUE(log.Contains("moved aside as " + SavedDatas::damagedPath().string())) << what;
        EXPECT_NE(SaveJson().find(R"("totalLevelDoneCount":2,)"), std::string::npos)
            << what << ": the backup is the save again";
        EXPECT_FALSE(datas->isSaveFailing()) << what;
    }
}

TEST_F(GameDatasSaveTest, WithoutABackupADamagedFileIsMovedAsideAndGivesDefaults) {
    // The outer stream is intact and only the JSON inside breaks off, so the failure comes from
    // the inner parser.
    const std::string bytes = Tarvo::SaveFile::Write(R"({"softCurrency":)");
    ASSERT_TRUE(engine::Storage::WriteFileAtomic(SavedDatas::path(), bytes));
    datas->LoadDatas();
    EXPECT_EQ(datas->savedDatas(), FirstLaunchRecord());
    EXPECT_EQ(engine::Storage::ReadFile(SavedDatas::damagedPath()), bytes);
    // The bad file has been moved away and the defaults are not a change, so nothing takes its
    // place until the player alters something.
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(log.Contains("malformed JSON"));
}

TEST_F(GameDatasSaveTest, AWrongTypedFieldKeepsItsDefaultAndTheRestOfTheSaveLoads) {
    // A negative number does not fit an unsigned field, a number is not a name, and "12" in quotes
    // is not converted. Each costs just its own field.
    for (const char* field : {R"("softCurrency":-1)", R"("playerName":7)", R"("softCurrency":"12")"}) {
        WriteSaveJson(std::string(R"({"totalLevelDoneCount":2,"levelProgression":2,)") + field + "}");
        log.Clear();
        Relaunch();
        EXPECT_EQ(datas->totalLevelDoneCount(), 2) << field;
        EXPECT_EQ(datas->levelProgression(), 2) << field;
        EXPECT_EQ(datas->softCurrency(), 0u) << field;
        EXPECT_EQ(datas->playerName(), "YOU") << field;
        EXPECT_TRUE(log.Contains("has the wrong type or is out of range, so it keeps its default")) << field;
        // One bad field does not make the file a damaged one, so it stays where it is.
        EXPECT_FALSE(engine::Storage::Exists(SavedDatas::damagedPath())) << field;
    }
}

TEST_F(GameDatasSaveTest, EveryWriteKeepsThePreviousSaveAsTheBackup) {
    datas->LoadDatas();
    for (std::uint64_t coins : {1u, 2u, 3u}) {
        datas->SetSoftCurrency(coins);
        datas->SaveDatas();
        const auto backup = engine::Storage::ReadFile(SavedDatas::backupPath());
        // The first save has no predecessor. After that the backup is one step behind: once 3
        // coins are saved, it holds 2.
        if (coins == 1) {
            EXPECT_FALSE(backup) << "nothing to keep before the first save";
            continue;
        }
        ASSERT_TRUE(backup);
        const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*backup);
        ASSERT_TRUE(parsed.record);
        EXPECT_EQ(parsed.record->softCurrency, coins - 1);
    }
}

// A save that is there but cannot be read (no permission, an I/O error) is never replaced: the game runs from
// defaults, says so, and writes nothing over it.
TEST_F(GameDatasSaveTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    std::filesystem::create_directory(SavedDatas::path());  // reading it fails with "Is a directory"
    int failures = 0;
    auto joined = GameDatas::onSavingFailed.Join([&] { ++failures; });
    datas->LoadDatas();
    EXPECT_TRUE(log.Contains("Save file " + SavedDatas::path().string() + " cannot be read (Is a directory)"));
    EXPECT_TRUE(datas->isSaveFailing());
    datas->SetSoftCurrency(5);
    datas->SaveDatas();
    datas->SetSoftCurrency(6);
    datas->SaveDatas();
    // The obstacle is still in place and nothing was put inside it, so neither save touched the
    // path.
    EXPECT_TRUE(std::filesystem::is_directory(SavedDatas::path()));
    EXPECT_TRUE(std::filesystem::is_empty(SavedDatas::path()));
    // The changes stay pending in memory even though both saves were refused.
    EXPECT_TRUE(datas->dirty());
    EXPECT_EQ(failures, 1) << "the player is told once";
}

TEST_F(GameDatasSaveTest, ASaveWithoutReadPermissionIsKeptIntact) {
    WriteSaveJson(R"({"totalLevelDoneCount":2,"levelProgression":2})");
    const std::string before = *engine::Storage::ReadFile(SavedDatas::path());
    // The bytes were read just before this, while that was still allowed, for the comparison at
    // the end.
    std::filesystem::permissions(SavedDatas::path(), std::filesystem::perms::none);
    // Root reads anything: the launch runs in a child that gives up its rights, as a player's game would run.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code: 0 when the save is marked as failing and the
    // defaults are in use, 1 when not, 3 when the rights could not be dropped. The group is
    // changed before the user, because a process that is no longer root may not change its group.
    // The child leaves with _exit, which skips destructors, so it does not delete the folder the
    // parent still uses.
    if (child == 0) {
        if (::geteuid() == 0) {
            std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        Relaunch();
        datas->SetSoftCurrency(5);
        datas->SaveDatas();
        ::_exit(datas->isSaveFailing() && datas->totalLevelDoneCount() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so both conditions are needed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // Reading is allowed again so that the parent can compare the bytes.
    std::filesystem::permissions(SavedDatas::path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(engine::Storage::ReadFile(SavedDatas::path()), before);
}

TEST_F(GameDatasSaveTest, SavedIndicesAndCountersAreFittedToTheCatalogue) {
    // The fixture catalogue: 4 bodies, 3 cars, carUpgradeCount 2; here with 2 nations to choose from.
    assets.listNationToSelectSprites = {"Flag_FI", "Flag_SE"};
    struct Case {
        const char* json;
        int selectedCar, selectedBody;
        std::vector<int> carLevels;
        int counters;  // postGameLevelDoneCount, totalLevelDoneCount, levelGiftProgression, levelProgression
        int nation;    // selectedNationIndex
    };
    // An index outside the catalogue falls back to the first owned item that exists: car 999 with
    // owned [5,2,0] becomes 2, since there is no car 5. Body 4 is one past the end, so the first
    // owned body, 3, is taken. Levels are held between 0 and carUpgradeCount, turning [-5,9,1]
    // into [0,2,1]. Negative counters become 0, and nation 40 becomes -1. The last row is valid
    // and must come through unchanged.
    const std::vector<Case> cases = {
        {R"({"selectedCar":999,"unlockedCars":[5,2,0]})", 2, 0, {0, 0, 0}, 0, -1},
        {R"({"selectedCar":-7})", 0, 0, {0, 0, 0}, 0, -1},
        {R"({"selectedBody":4,"unlockedBodies":[3,1]})", 0, 3, {0, 0, 0}, 0, -1},
        {R"({"carLevels":[-5,9,1]})", 0, 0, {0, 2, 1}, 0, -1},
        {R"({"postGameLevelDoneCount":-3,"totalLevelDoneCount":-3,"levelGiftProgression":-3,"levelProgression":-3})",
         0, 0, {0, 0, 0}, 0, -1},
        {R"({"selectedNationIndex":40})", 0, 0, {0, 0, 0}, 0, -1},
        {R"({"selectedCar":1,"selectedBody":2,"carLevels":[2,1,0],"totalLevelDoneCount":3,"selectedNationIndex":1})",
         1, 2, {2, 1, 0}, -1, 1},
    };
    for (const Case& c : cases) {
        WriteSaveJson(c.json);
        Relaunch();
        EXPECT_EQ(datas->selectedCar(), c.selectedCar) << c.json;
        EXPECT_EQ(datas->selectedBody(), c.selectedBody) << c.json;
        EXPECT_EQ(datas->carLevels(), c.carLevels) << c.json;
        // The last row carries -1 here, which only means that its counters are not compared.
        if (c.counters == 0) {
            EXPECT_EQ(datas->postGameLevelDoneCount(), 0) << c.json;
            EXPECT_EQ(datas->totalLevelDoneCount(), 0) << c.json;
            EXPECT_EQ(datas->levelGiftProgression(), 0) << c.json;
            EXPECT_EQ(datas->levelProgression(), 0) << c.json;
        }
        EXPECT_EQ(datas->selectedNationIndex(), c.nation) << c.json;
        // Fitting the values while loading does not count as a change by the player.
        EXPECT_FALSE(datas->dirty()) << c.json;
    }
}

TEST_F(GameDatasSaveTest, SaveWithNothingChangedWritesNothing) {
    WriteSaveJson(R"({"softCurrency":3})");
    datas->LoadDatas();
    // With the file removed, any write by the next save would show as a new file.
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
    // The largest unsigned 64-bit value; a detour through a double would not keep it exact.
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
    // Vibration and volume live in the preference file and not in the saved record, so the
    // comparison above does not cover them.
    EXPECT_FALSE(datas->isVibrationActive());
    EXPECT_EQ(datas->musicVolume(), 0.25f);
    EXPECT_TRUE(datas->isSoundActive());
}

TEST_F(GameDatasSaveTest, PreferencesUseTheirFixedKeysAndTypes) {
    datas->LoadDatas();
    datas->SetIsSoundActive(false);
    datas->SetSfxVolume(0.5f);
    datas->SaveDatas();
    // A second store reads the file from disk, so these checks see what was written and not what
    // datas holds in memory.
    engine::PreferenceStore stored(folder.path() / "prefs.json");
    // The fallback -1 is never a stored value here, so a missing key cannot pass for 0 or 1.
    // Settings the test left alone are written too, with their defaults.
    EXPECT_EQ(stored.GetInt("muM46mbgv4674mblh353", -1), 0);
    EXPECT_EQ(stored.GetInt("kb457hfj343jbj3535l2", -1), 1);
    EXPECT_EQ(stored.GetFloat("387649jvukg3563jv2gvhjkh", -1.0f), 1.0f);
    EXPECT_EQ(stored.GetFloat("35ljnmh3546754jkbj078jh", -1.0f), 0.5f);
}

TEST_F(GameDatasSaveTest, MissingPreferenceKeysGiveDefaultsAndAnyNonZeroIntegerIsOn) {
    preferences->SetInt("muM46mbgv4674mblh353", 5);
    preferences->SetInt("kb457hfj343jbj3535l2", 0);
    // Relaunch builds a new store from the file, so values set only in memory would be lost.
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
    // Volume maps in a straight line to decibels: 0 gives -80, 0.5 gives -40 and 1 gives 0.
    // Switching sound off lowers Master alone; Music is still sent at its own level.
    EXPECT_EQ(mixer, (std::vector<std::pair<std::string, float>>{{"Master", -80.0f}, {"Music", -40.0f}, {"Sfx", -80.0f}}));
    // Sending the stored settings to the mixer changes none of them, so no save is due.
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
    // When the record cannot be written, the preferences are not written either.
    EXPECT_FALSE(engine::Storage::Exists(folder.path() / "prefs.json"));
    std::filesystem::remove(SavedDatas::path());
    // No new change is needed: the data is still dirty from the failed attempt, so the same coins
    // are written now.
    datas->SaveDatas();
    EXPECT_FALSE(datas->dirty());
    EXPECT_NE(SaveJson().find(R"("softCurrency":1,)"), std::string::npos);
}

// A full disk, a data folder that is a file: each failed save says why, the next change tries again, and the
// player is told once per outage that progress is not being saved.
TEST_F(GameDatasSaveTest, FailedSavesLogTheSystemsReasonRetryAndAreAnnouncedOnce) {
    struct Case {
        const char* what;
        const char* reason;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    const std::filesystem::path aFile = folder.path() / "a-file";
    // The current limits are kept so that the second case can restore them.
    struct rlimit unlimited {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignoring
    // it turns the event into an ordinary write error. Only the soft limit drops to 16 bytes; the
    // hard limit stays, so the soft one can be raised again afterwards.
    const std::vector<Case> cases = {
        {"the data folder is a file", "Not a directory",
         [&] {
             ASSERT_TRUE(engine::Storage::WriteFileAtomic(aFile, "x"));
             engine::Storage::SetDataFolder(aFile);
         },
         [&] { engine::Storage::SetDataFolder(folder.path()); }},
        {"the disk is full (here: the file size limit)", "File too large",
         [&] {
             ::signal(SIGXFSZ, SIG_IGN);
             struct rlimit tiny = unlimited;
             tiny.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &unlimited);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        // Loads while the disk still works, so the failure begins with the first save below and
        // not at launch.
        Relaunch();
        int announced = 0;
        auto joined = GameDatas::onSavingFailed.Join([&] { ++announced; });
        log.Clear();
        c.breakIt();
        datas->SetSoftCurrency(1);
        datas->SaveDatas();
        datas->SetSoftCurrency(2);
        datas->SaveDatas();
        // Mended before any check, because the size limit holds for each file the process writes,
        // which includes test output sent to a file.
        c.mendIt();
        EXPECT_TRUE(log.Contains(std::string(" could not be written: ") + c.reason)) << c.what;
        // The outage is over, but the flag is cleared by a successful save and not by the repair
        // itself.
        EXPECT_TRUE(datas->isSaveFailing()) << c.what;
        EXPECT_TRUE(datas->dirty()) << c.what;
        EXPECT_EQ(announced, 1) << c.what;
        datas->SetSoftCurrency(3);
        datas->SaveDatas();
        EXPECT_FALSE(datas->isSaveFailing()) << c.what;
        EXPECT_NE(SaveJson().find(R"("softCurrency":3,)"), std::string::npos) << c.what;
    }
}

TEST_F(GameDatasSaveTest, AFolderThatTakesNoSaveIsNoticedAtLaunch) {
    WriteSaveJson(R"({"totalLevelDoneCount":2})");
    struct rlimit unlimited {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    struct rlimit tiny = unlimited;
    tiny.rlim_cur = 16;  // the write-back of the loaded save fails, as on a full disk
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // Loading writes the save back, and that write exceeds 16 bytes. The trouble is therefore
    // known before the player changes anything.
    Relaunch();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, SIG_DFL);
    // The read itself worked, so the progress is there although it cannot be saved.
    EXPECT_EQ(datas->totalLevelDoneCount(), 2);
    EXPECT_TRUE(datas->isSaveFailing());
}

TEST_F(GameDatasSaveTest, VolumesAreClampedAndABadOneCostsOnlyItself) {
    struct Case {
        float set;
        float kept;
    };
    // The first product is about 1e39, beyond the range of a float, so it becomes infinity and is
    // held to 1. NaN also gives 1, not the 0.3 kept from the pass before.
    for (const Case& c : {Case{1e30f * 1e9f, 1.0f}, Case{-0.5f, 0.0f}, Case{2.0f, 1.0f}, Case{0.3f, 0.3f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
        Relaunch();
        datas->SetMusicVolume(c.set);
        // These two settings are valid and must survive next to the bad music volume.
        datas->SetSfxVolume(0.25f);
        datas->SetIsVibrationActive(false);
        EXPECT_EQ(datas->musicVolume(), c.kept) << c.set;
        datas->SaveDatas();
        Relaunch();
        EXPECT_EQ(datas->musicVolume(), c.kept) << c.set;
        EXPECT_EQ(datas->sfxVolume(), 0.25f) << c.set;
        EXPECT_FALSE(datas->isVibrationActive()) << c.set;
    }
    preferences->SetFloat("387649jvukg3563jv2gvhjkh", 5.0f);  // edited by hand
    preferences->Save();
    Relaunch();
    // The limit also applies when reading, so a stored 5 is loaded as 1.
    EXPECT_EQ(datas->musicVolume(), 1.0f);
}

TEST_F(GameDatasSaveTest, CloudRecordIsWrittenToTheFileAndUsed) {
    // Built without UpdateSaveDatas; loading fills in the starting items, as the check on the
    // bodies shows.
    SavedDatas cloud;
    cloud.softCurrency = 777;
    std::vector<std::uint64_t> pushed;
    // The load hook answers at once, inside the call, so the cloud record is already in use when
    // LoadDatas returns. The fixture's destructor removes both hooks.
    SavedDatas::SetCloudHooks({.load = [&](const SavedDatas::CloudCallback& answer) { answer(cloud); },
                               .save = [&](const SavedDatas& record) { pushed.push_back(record.softCurrency); }});
    WriteSaveJson(R"({"softCurrency":1})");
    datas->LoadDatas();
    EXPECT_EQ(datas->softCurrency(), 777u);
    EXPECT_EQ(datas->unlockedBodies(), std::vector<int>{0});
    // The cloud's 777 replaces the 1 on disk during loading, without a call to SaveDatas.
    EXPECT_NE(SaveJson().find(R"("softCurrency":777,)"), std::string::npos);
    datas->SetSoftCurrency(778);
    datas->SaveDatas();
    // Only the player's own change is sent up; the record that came from the cloud is not pushed
    // back.
    EXPECT_EQ(pushed, std::vector<std::uint64_t>{778});
}

}  // namespace
