// GameDatasFixture: a GameDatas over the fixture catalogue, in a fresh data folder, with the clock frozen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/GameDatas.h"
#include "Core/SaveFile.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace Tarvo::Fixtures {

/// 2023-11-14 22:13:20 UTC.
constexpr std::uint32_t kNow = 1'700'000'000;

class GameDatasFixture : public ::testing::Test {
protected:
    // The clock is frozen and the configuration filled before Reopen builds the first GameDatas.
    // Nothing is loaded yet; each test calls LoadDatas or Relaunch when its files are ready.
    GameDatasFixture() {
        engine::Log::SetEcho(false);
        Configure(config);
        SetNow(kNow);
        Reopen();
    }
    // The clock override and the cloud hooks are shared by the whole process and would otherwise
    // leak into the next test.
    ~GameDatasFixture() override {
        UtcClock::SetOverride(std::nullopt);
        SavedDatas::SetCloudHooks({});
        engine::Log::SetEcho(true);
    }

    /// A fresh GameDatas and preference store over the files on disk, as at the next launch.
    void Reopen() {
        // The old GameDatas goes first because it was built over the preference store that the
        // next line replaces.
        datas.reset();
        preferences = std::make_unique<engine::PreferenceStore>(folder.path() / "prefs.json");
        datas = std::make_unique<GameDatas>(assets, config, *preferences);
    }
    // Changes that were not saved are lost here, as they would be when the game closes.
    void Relaunch() {
        Reopen();
        datas->LoadDatas();
    }

    static void SetNow(std::int64_t unixSeconds, std::int64_t subSecondTicks = 0) {
        UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(unixSeconds) + subSecondTicks);
    }
    static void WriteSaveJson(const std::string& json) {
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(SavedDatas::path(), SaveFile::Write(json)));
    }
    // Gives an empty string both for an absent file and for one whose stream cannot be read.
    static std::string SaveJson() {
        const auto bytes = engine::Storage::ReadFile(SavedDatas::path());
        if (!bytes) return {};
        const auto read = SaveFile::Read(*bytes);
        return read.text.value_or("");
    }
    static bool SaveExists() { return engine::Storage::Exists(SavedDatas::path()); }

    // Members are built in this order and destroyed in reverse, so datas goes before the
    // preferences, configuration and catalogue it was given.
    TempDataFolder folder;
    GameAssets assets = Catalogue();
    GameConfig config;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    engine::LogCapture log;
};

}  // namespace Tarvo::Fixtures
