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

/// Saves in a loop; after the first save it writes one byte to `ready`.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int ready) {
    Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();
    Tarvo::GameConfig config;
    Tarvo::Fixtures::Configure(config);
    engine::PreferenceStore preferences(folder / "prefs.json");
    GameDatas datas(assets, config, preferences);
    datas.LoadDatas();
    for (bool first = true;; first = false) {
        datas.SetSoftCurrency(datas.softCurrency() + 1);
        datas.SetPlayerName(std::string(datas.softCurrency() % 300, 'n'));  // the file's size keeps changing
        datas.SaveDatas();
        if (first) (void)!::write(ready, "s", 1);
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
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.path(), ready[1]);
        // Each round saves at least once whatever the machine's load, then dies at a random moment after,
        // mid-write as often as not.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(random.Range(0, 40'000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";

        const auto bytes = engine::Storage::ReadFile(SavedDatas::path());
        ASSERT_TRUE(bytes) << "the save file vanished after kill " << kill;
        ++filesSeen;
        const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*bytes);
        ASSERT_TRUE(parsed.record) << "kill " << kill << " left a damaged file: " << parsed.error;
        ASSERT_GE(parsed.record->softCurrency, lastBalance) << "progress went back after kill " << kill;
        lastBalance = parsed.record->softCurrency;
    }
    EXPECT_EQ(filesSeen, kKills);
    EXPECT_GE(lastBalance, static_cast<std::uint64_t>(kKills)) << "every round saves at least once";
    engine::Log::SetEcho(true);
}

}  // namespace
