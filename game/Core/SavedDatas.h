// SavedDatas: the player's save record, kept in "product.sav" in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo {

struct SavedDatasParseResult;
struct SavedDatasLoadResult;
struct SavedDatasCloudHooks;

/// The record in declaration order, which is the order of the keys in the file. Timestamps are unsigned 32-bit
/// counts of seconds since 1970-01-01 00:00 UTC; 0 means never. Indices refer to the catalogue's item arrays.
struct SavedDatas {
    std::uint32_t firstApplicationLaunchTime = 0;  // timestamp, set once
    std::int64_t lastLogin = 0;  // ticks (100 ns since 0001-01-01 UTC) of the last new day found
    std::uint64_t softCurrency = 0;
    std::uint64_t hardCurrency = 0;
    std::string playerName = "YOU";
    // The event leaderboard stays switched off, so its fields keep (and are written with) their defaults.
    std::string playerTernoaName = "YOU";
    std::string previousPlayerTernoaName = "YOU";
    int playerTernoaCaps = 0;
    std::string playerTernoaRank = "0";
    std::string playerTernoaPreviousRank = "0";
    int playerTernoaCurrentPoints = 0;
    int previousPlayerTernoaPoints = 0;
    int playerTernoaAvatarID = 0;
    int previousPlayerTernoaAvatarID = 0;
    std::string ternoaWalletAdress;
    int ternoaWinPoints = 20;
    std::string ternoaPreviousLeaderboardStart;
    std::string ternoaPreviousLeaderboardEnd;
    std::string ternoaCurrentLeaderboardEnd;
    bool canTernoaUserRetrieveFreeCaps = true;
    int rateboxShown = 0;  // times the player agreed to rate the game
    std::uint64_t playerRank = 1;  // +1 per classic win, +3 per tournament win
    int playerLeaderboardRank = 15000;  // place on the world ranking
    int selectedNationIndex = -1;   // the player's own nation; -1 none chosen
    int recentNationDefeated = -1;  // nation first beaten by the last tournament win, else -1
    std::vector<int> nationsDefeated;  // nations beaten at least once
    std::uint32_t tournamentCooldownRemainingTime = 0;  // timestamp at which the next tournament opens
    bool tournamentIsUnlocked = false;
    bool garageIsUnlocked = false;
    int lastRndOpponentNationIndex = -1;
    std::uint64_t tournamentDoneCount = 0;
    std::uint32_t lastDailyGiftDate = 0;  // timestamp of the last daily gift claim or refusal
    int selectedBody = 0;
    std::vector<int> unlockedBodies;
    int selectedWheel = 0;
    std::vector<int> unlockedWheels;
    int selectedFlag = 0;
    std::vector<int> unlockedFlags;
    int selectedFx = 0;
    std::vector<int> unlockedFxs;
    int selectedCar = 0;
    std::vector<int> unlockedCars;
    std::vector<int> carLevels;  // upgrade level of each car, indexed like the car array
    int levelProgression = 0;        // index of the next level of the list to beat
    int postGameLevelDoneCount = 0;  // classic wins since the last win that advanced levelProgression
    int totalLevelDoneCount = 0;
    int levelGiftProgression = 0;    // classic wins counted by the item-unlock gauge
    std::uint64_t totalSkipItTokens = 0;  // skip-ticket balance
    bool isFreeTokenClaimed = false;
    bool isTicketFtueShown = false;
    // Not in the first version of the format: added last, so older files simply lack it.
    int totalSkipTicketWyrOpened = 0;

    /// The save file's full path: the data folder followed by "/product.sav".
    static std::filesystem::path path();
    /// The save before the last write, kept beside it: "product.sav.bak".
    static std::filesystem::path backupPath();
    /// Where a save file that cannot be parsed is moved aside: "product.sav.damaged" (the newest kept).
    static std::filesystem::path damagedPath();

    /// Reads the save file, then brings the record up to date for a catalogue of `carCount` cars:
    ///  - a missing file gives the defaults;
    ///  - a readable one is written back at once (in the current field set); fields of the wrong type or range keep
    ///    their defaults, with a warning each;
    ///  - one that cannot be parsed is moved aside to damagedPath() with a warning, and the backup is loaded in its
    ///    place (the defaults when there is none that parses);
    ///  - one that is there but cannot be read is left alone, with a warning: the defaults are used and the result
    ///    says the file must not be written over.
    using LoadResult = SavedDatasLoadResult;
    static LoadResult LoadDatas(int carCount);
    /// Writes the record crash-safely to path(), keeping the file it replaces as backupPath(). False (and a log line
    /// with the system's reason) on failure.
    bool WriteDatas() const;
    /// Gives every owned list its starting item [0] when empty, and carLevels one entry per car.
    void UpdateSaveDatas(int carCount);

    /// The record as JSON text, keys in declaration order; `indent` -1 writes it without whitespace.
    std::string ToJson(int indent = -1) const;
    using ParseResult = SavedDatasParseResult;
    /// A record from JSON text: unknown keys are ignored; missing keys, and values of the wrong type or range, keep
    /// their defaults (a list keeps the elements that fit); only text that is not a JSON object fails.
    static ParseResult FromJson(std::string_view json);
    /// A record from the bytes of a save file (stream and JSON), without touching the file.
    static ParseResult FromFileBytes(std::string_view bytes);

    /// The cloud-save seam (empty by default: the load answers none at once, the save does nothing).
    using CloudHooks = SavedDatasCloudHooks;
    using CloudCallback = std::function<void(std::optional<SavedDatas>)>;
    static void SetCloudHooks(CloudHooks hooks);
    /// Calls `callback` with the cloud's record, or with none.
    static void LoadCloudDatas(const CloudCallback& callback);
    /// Hands a record just written to the cloud.
    static void SaveCloudDatas(const SavedDatas& record);

    bool operator==(const SavedDatas&) const = default;
};

struct SavedDatasParseResult {
    std::optional<SavedDatas> record;  // when the text is a record
    std::string error;                 // what is wrong, when it is not
    /// One line per key whose value (or some element of it) did not fit its field and was left out.
    std::vector<std::string> defaulted;
};

struct SavedDatasLoadResult {
    SavedDatas record;
    /// False when a save file is there that could not be read (or moved aside): it must not be written over.
    bool writable = true;
    /// Writing the loaded record back failed: the folder may not take saves.
    bool writeBackFailed = false;
};

/// Where a cloud save would plug in. `load` answers its callback with a record or with none; `save` receives every
/// record written to the file.
struct SavedDatasCloudHooks {
    std::function<void(const SavedDatas::CloudCallback&)> load;
    std::function<void(const SavedDatas&)> save;
};

}  // namespace Tarvo
