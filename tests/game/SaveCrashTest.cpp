// A process saving in a loop is killed at random moments: every file it leaves must load as it was written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "Core/GameDatas.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace {

using Tarvo::GameDatas;
using Tarvo::SavedDatas;

[[noreturn]] void SaveForever(const std::filesystem::path& folder) {
    Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();
    Tarvo::GameConfig config;
    Tarvo::Fixtures::Configure(config);
    engine::PreferenceStore preferences(folder / "prefs.json");
    GameDatas datas(assets, config, preferences);
    datas.LoadDatas();
    for (;;) {
        datas.SetSoftCurrency(datas.softCurrency() + 1);
        datas.SetPlayerName(std::string(datas.softCurrency() % 300, 'n'));  // the file's size keeps changing
        datas.SaveDatas();
    }
}

TEST(SaveCrashTest, EveryKillLeavesALoadableFile) {
    engine::Log::SetEcho(false);
    Tarvo::Fixtures::TempDataFolder folder;
    engine::Random random(20240611);
    constexpr int kKills = 200;
    std::uint64_t lastBalance = 0;
    int filesSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.path());
        ::usleep(static_cast<useconds_t>(random.Range(0, 40'000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";

        const auto bytes = engine::Storage::ReadFile(SavedDatas::path());
        if (!bytes) {
            ASSERT_EQ(lastBalance, 0u) << "the save file vanished after kill " << kill;
            continue;
        }
        ++filesSeen;
        const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*bytes);
        ASSERT_TRUE(parsed.record) << "kill " << kill << " left a damaged file: " << parsed.error;
        ASSERT_GE(parsed.record->softCurrency, lastBalance) << "progress went back after kill " << kill;
        lastBalance = parsed.record->softCurrency;
    }
    EXPECT_GT(filesSeen, kKills / 2);
    EXPECT_GT(lastBalance, static_cast<std::uint64_t>(kKills)) << "the saver hardly saved: kills came too early";
    engine::Log::SetEcho(true);
}

}  // namespace
