// GameDatas: the player's data (save record and settings) behind one facade, and the rules of unlocking and progression.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/PlayerPrefDatas.h"
#include "Core/SavedDatas.h"
#include "Core/UnlockableContentScriptable.h"
#include "engine/core/Event.h"

namespace engine {
class PreferenceStore;
class Random;
}  // namespace engine

namespace Tarvo {

/// Owns the save record and the preference record. Every setter stores its value and marks the data dirty; only
/// SaveDatas() writes, and only when dirty. Items are designated by kind and index in that kind's catalogue array;
/// a kind outside 0..4 is read as BODY (UnlockContent refuses it). Main thread only.
class GameDatas {
public:
    /// Which rank unlock the main menu plays when it opens.
    enum class RankUnlock { None, Garage, Tournament };

    /// Raised after LoadDatas() has filled both records.
    static inline engine::Event<> onLoadComplete;
    /// Raised with the item whenever an item is equipped (the vehicle and the garage preview swap the part).
    static inline engine::Event<const UnlockableContentScriptable&> onEquipUnlockableContentAction;
    /// Raised with the car's index after UpgradeCars (the player's vehicle re-applies the selected car's stats).
    static inline engine::Event<int> onCarUpgraded;
    /// Raised when saving starts to fail (the first failed save, and again after saves had recovered): the game tells
    /// the player once that progress is not being saved.
    static inline engine::Event<> onSavingFailed;
    /// Raised with an exposed mixer volume ("Master", "Music", "Sfx") and its value in dB whenever a sound
    /// setting is set: the seam through which the audio mixer follows the settings.
    static inline engine::Event<std::string_view, float> onMixerVolumeChange;

    /// The catalogue, the configuration and the preference store must outlive this object.
    GameDatas(const GameAssets& assets, const GameConfig& config, engine::PreferenceStore& preferences);

    /// Reads the preference keys, then the save record (through the cloud hook, else the save file), fits the
    /// record to the catalogue (selections out of range pick the first owned item, car levels are clamped to
    /// 0..carUpgradeCount, negative counters read as 0, unknown nations as none), then raises onLoadComplete.
    /// Leaves the data clean.
    void LoadDatas();
    /// Re-applies the sound settings through their setters, so the mixer follows them, and clears dirty.
    void LoadSettings();
    /// When dirty: writes the save file, hands the record to the cloud hook, writes the preference keys, and
    /// clears dirty. A failed file write leaves dirty set, so the next save tries again. A save file that was there
    /// at load but could not be read is never written over: every save fails.
    void SaveDatas();
    bool dirty() const { return m_dirty; }
    /// The last save failed (or the save file may not be written over): progress is not being kept.
    bool isSaveFailing() const { return m_saveFailing; }
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    /// Replaces the whole save record (set-up by scripts and tools); marks the data dirty.
    void SetSavedDatas(SavedDatas record) { Store(m_savedDatas, std::move(record)); }

    /// Draws come from engine::Random::Global() unless another source is given (it must outlive this object).
    void UseRandom(engine::Random& random) { m_random = &random; }

    // Save record properties.
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void SetFirstApplicationLaunchTime(std::uint32_t v) { Store(m_savedDatas.firstApplicationLaunchTime, v); }
    std::int64_t lastLogin() const { return m_savedDatas.lastLogin; }
    void SetLastLogin(std::int64_t v) { Store(m_savedDatas.lastLogin, v); }
    std::uint64_t softCurrency() const { return m_savedDatas.softCurrency; }
    void SetSoftCurrency(std::uint64_t v) { Store(m_savedDatas.softCurrency, v); }
    std::uint64_t hardCurrency() const { return m_savedDatas.hardCurrency; }
    void SetHardCurrency(std::uint64_t v) { Store(m_savedDatas.hardCurrency, v); }
    const std::string& playerName() const { return m_savedDatas.playerName; }
    void SetPlayerName(std::string v) { Store(m_savedDatas.playerName, std::move(v)); }
    const std::string& playerTernoaName() const { return m_savedDatas.playerTernoaName; }
    void SetPlayerTernoaName(std::string v) { Store(m_savedDatas.playerTernoaName, std::move(v)); }
    const std::string& previousPlayerTernoaName() const { return m_savedDatas.previousPlayerTernoaName; }
    void SetPreviousPlayerTernoaName(std::string v) { Store(m_savedDatas.previousPlayerTernoaName, std::move(v)); }
    int playerTernoaCaps() const { return m_savedDatas.playerTernoaCaps; }
    void SetPlayerTernoaCaps(int v) { Store(m_savedDatas.playerTernoaCaps, v); }
    const std::string& playerTernoaRank() const { return m_savedDatas.playerTernoaRank; }
    void SetPlayerTernoaRank(std::string v) { Store(m_savedDatas.playerTernoaRank, std::move(v)); }
    const std::string& playerTernoaPreviousRank() const { return m_savedDatas.playerTernoaPreviousRank; }
    void SetPlayerTernoaPreviousRank(std::string v) { Store(m_savedDatas.playerTernoaPreviousRank, std::move(v)); }
    int playerTernoaCurrentPoints() const { return m_savedDatas.playerTernoaCurrentPoints; }
    void SetPlayerTernoaCurrentPoints(int v) { Store(m_savedDatas.playerTernoaCurrentPoints, v); }
    int previousPlayerTernoaPoints() const { return m_savedDatas.previousPlayerTernoaPoints; }
    void SetPreviousPlayerTernoaPoints(int v) { Store(m_savedDatas.previousPlayerTernoaPoints, v); }
    int playerTernoaAvatarID() const { return m_savedDatas.playerTernoaAvatarID; }
    void SetPlayerTernoaAvatarID(int v) { Store(m_savedDatas.playerTernoaAvatarID, v); }
    int previousPlayerTernoaAvatarID() const { return m_savedDatas.previousPlayerTernoaAvatarID; }
    void SetPreviousPlayerTernoaAvatarID(int v) { Store(m_savedDatas.previousPlayerTernoaAvatarID, v); }
    const std::string& ternoaWalletAdress() const { return m_savedDatas.ternoaWalletAdress; }
    void SetTernoaWalletAdress(std::string v) { Store(m_savedDatas.ternoaWalletAdress, std::move(v)); }
    int ternoaWinPoints() const { return m_savedDatas.ternoaWinPoints; }
    void SetTernoaWinPoints(int v) { Store(m_savedDatas.ternoaWinPoints, v); }
    const std::string& ternoaPreviousLeaderboardStart() const { return m_savedDatas.ternoaPreviousLeaderboardStart; }
    void SetTernoaPreviousLeaderboardStart(std::string v) { Store(m_savedDatas.ternoaPreviousLeaderboardStart, std::move(v)); }
    const std::string& ternoaPreviousLeaderboardEnd() const { return m_savedDatas.ternoaPreviousLeaderboardEnd; }
    void SetTernoaPreviousLeaderboardEnd(std::string v) { Store(m_savedDatas.ternoaPreviousLeaderboardEnd, std::move(v)); }
    const std::string& ternoaCurrentLeaderboardEnd() const { return m_savedDatas.ternoaCurrentLeaderboardEnd; }
    void SetTernoaCurrentLeaderboardEnd(std::string v) { Store(m_savedDatas.ternoaCurrentLeaderboardEnd, std::move(v)); }
    bool canTernoaUserRetrieveFreeCaps() const { return m_savedDatas.canTernoaUserRetrieveFreeCaps; }
    void SetCanTernoaUserRetrieveFreeCaps(bool v) { Store(m_savedDatas.canTernoaUserRetrieveFreeCaps, v); }
    int rateboxShown() const { return m_savedDatas.rateboxShown; }
    void SetRateboxShown(int v) { Store(m_savedDatas.rateboxShown, v); }
    std::uint64_t playerRank() const { return m_savedDatas.playerRank; }
    void SetPlayerRank(std::uint64_t v) { Store(m_savedDatas.playerRank, v); }
    int playerLeaderboardRank() const { return m_savedDatas.playerLeaderboardRank; }
    void SetPlayerLeaderboardRank(int v) { Store(m_savedDatas.playerLeaderboardRank, v); }
    int selectedNationIndex() const { return m_savedDatas.selectedNationIndex; }
    void SetSelectedNationIndex(int v) { Store(m_savedDatas.selectedNationIndex, v); }
    int recentNationDefeated() const { return m_savedDatas.recentNationDefeated; }
    void SetRecentNationDefeated(int v) { Store(m_savedDatas.recentNationDefeated, v); }
    const std::vector<int>& nationsDefeated() const { return m_savedDatas.nationsDefeated; }
    void SetNationsDefeated(std::vector<int> v) { Store(m_savedDatas.nationsDefeated, std::move(v)); }
    std::uint32_t tournamentCooldownRemainingTime() const { return m_savedDatas.tournamentCooldownRemainingTime; }
    void SetTournamentCooldownRemainingTime(std::uint32_t v) { Store(m_savedDatas.tournamentCooldownRemainingTime, v); }
    bool tournamentIsUnlocked() const { return m_savedDatas.tournamentIsUnlocked; }
    void SetTournamentIsUnlocked(bool v) { Store(m_savedDatas.tournamentIsUnlocked, v); }
    bool garageIsUnlocked() const { return m_savedDatas.garageIsUnlocked; }
    void SetGarageIsUnlocked(bool v) { Store(m_savedDatas.garageIsUnlocked, v); }
    int lastRndOpponentNationIndex() const { return m_savedDatas.lastRndOpponentNationIndex; }
    void SetLastRndOpponentNationIndex(int v) { Store(m_savedDatas.lastRndOpponentNationIndex, v); }
    std::uint64_t tournamentDoneCount() const { return m_savedDatas.tournamentDoneCount; }
    void SetTournamentDoneCount(std::uint64_t v) { Store(m_savedDatas.tournamentDoneCount, v); }
    std::uint32_t lastDailyGiftDate() const { return m_savedDatas.lastDailyGiftDate; }
    void SetLastDailyGiftDate(std::uint32_t v) { Store(m_savedDatas.lastDailyGiftDate, v); }
    int selectedBody() const { return m_savedDatas.selectedBody; }
    void SetSelectedBody(int v) { Store(m_savedDatas.selectedBody, v); }
    const std::vector<int>& unlockedBodies() const { return m_savedDatas.unlockedBodies; }
    void SetUnlockedBodies(std::vector<int> v) { Store(m_savedDatas.unlockedBodies, std::move(v)); }
    int selectedWheel() const { return m_savedDatas.selectedWheel; }
    void SetSelectedWheel(int v) { Store(m_savedDatas.selectedWheel, v); }
    const std::vector<int>& unlockedWheels() const { return m_savedDatas.unlockedWheels; }
    void SetUnlockedWheels(std::vector<int> v) { Store(m_savedDatas.unlockedWheels, std::move(v)); }
    int selectedFlag() const { return m_savedDatas.selectedFlag; }
    void SetSelectedFlag(int v) { Store(m_savedDatas.selectedFlag, v); }
    const std::vector<int>& unlockedFlags() const { return m_savedDatas.unlockedFlags; }
    void SetUnlockedFlags(std::vector<int> v) { Store(m_savedDatas.unlockedFlags, std::move(v)); }
    int selectedFx() const { return m_savedDatas.selectedFx; }
    void SetSelectedFx(int v) { Store(m_savedDatas.selectedFx, v); }
    const std::vector<int>& unlockedFxs() const { return m_savedDatas.unlockedFxs; }
    void SetUnlockedFxs(std::vector<int> v) { Store(m_savedDatas.unlockedFxs, std::move(v)); }
    int selectedCar() const { return m_savedDatas.selectedCar; }
    void SetSelectedCar(int v) { Store(m_savedDatas.selectedCar, v); }
    const std::vector<int>& unlockedCars() const { return m_savedDatas.unlockedCars; }
    void SetUnlockedCars(std::vector<int> v) { Store(m_savedDatas.unlockedCars, std::move(v)); }
    const std::vector<int>& carLevels() const { return m_savedDatas.carLevels; }
    void SetCarLevels(std::vector<int> v) { Store(m_savedDatas.carLevels, std::move(v)); }
    int levelProgression() const { return m_savedDatas.levelProgression; }
    void SetLevelProgression(int v) { Store(m_savedDatas.levelProgression, v); }
    int postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void SetPostGameLevelDoneCount(int v) { Store(m_savedDatas.postGameLevelDoneCount, v); }
    int totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    void SetTotalLevelDoneCount(int v) { Store(m_savedDatas.totalLevelDoneCount, v); }
    int levelGiftProgression() const { return m_savedDatas.levelGiftProgression; }
    void SetLevelGiftProgression(int v) { Store(m_savedDatas.levelGiftProgression, v); }
    std::uint64_t totalSkipItTokens() const { return m_savedDatas.totalSkipItTokens; }
    void SetTotalSkipItTokens(std::uint64_t v) { Store(m_savedDatas.totalSkipItTokens, v); }
    bool hasClaimedFreeToken() const { return m_savedDatas.isFreeTokenClaimed; }
    void SetHasClaimedFreeToken(bool v) { Store(m_savedDatas.isFreeTokenClaimed, v); }
    bool isTicketFTUEShown() const { return m_savedDatas.isTicketFtueShown; }
    void SetIsTicketFTUEShown(bool v) { Store(m_savedDatas.isTicketFtueShown, v); }
    int totalSkipTicketWyrOpened() const { return m_savedDatas.totalSkipTicketWyrOpened; }
    void SetTotalSkipTicketWyrOpened(int v) { Store(m_savedDatas.totalSkipTicketWyrOpened, v); }
    /// Upgrade level of the selected car (0 when carLevels has no entry for it).
    int selectedCarLevel() const;

    // Settings properties; the sound setters also push the mixer volume (onMixerVolumeChange).
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void SetIsSoundActive(bool v);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void SetIsVibrationActive(bool v) { Store(m_playerPrefDatas.vibrationActive, v); }
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void SetMusicVolume(float v);  // clamped to 0..1; not a number gives 1
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void SetSfxVolume(float v);  // clamped to 0..1; not a number gives 1

    // Calendar.
    /// True when at least one whole day (24 h) has passed since lastDailyGiftDate and a Shop item is still
    /// locked among bodies, wheels, flags and effects.
    bool hasDailyGiftAvailable() const;
    /// Stamps lastDailyGiftDate with the current timestamp.
    void UpdateLastDailyGiftDate();
    /// True, once per UTC calendar day: stores the current ticks in lastLogin and logs "A new day has started!";
    /// otherwise logs "It's the same day as the last login.".
    bool CheckIfNewDay();

    // Content.
    const std::vector<UnlockableContentScriptable>& GetUnlockableContentArray(UnlockableContentType type) const;
    /// The item, or nullptr when the index is outside the array.
    const UnlockableContentScriptable* GetUnlockableContent(UnlockableContentType type, int index) const;
    /// The equipped item of the kind, or nullptr when the selection is outside the array.
    const UnlockableContentScriptable* GetCurrentUnlockableContent(UnlockableContentType type) const;
    /// Equips (without checking ownership), marks dirty and raises onEquipUnlockableContentAction. An index
    /// outside the array is refused with a log line.
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    void SetCurrentUnlockableContent(const UnlockableContentScriptable& item);
    /// The index of a catalogue item (by identity) in its kind's array; -1 for an item that is not there.
    int GetContentIndex(const UnlockableContentScriptable& item) const;

    /// RV, Included and Complimentary items are always owned; others when the owned list holds the index.
    bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const;
    /// The same with the item's own kind and claim type; an item outside the catalogue is never owned.
    bool IsContentUnlocked(const UnlockableContentScriptable& item) const;

    /// Number of Shop items of the kind that are not owned yet.
    int RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    /// True when a body, wheel, flag or effect can still be drawn (cars never are).
    bool HasRandomUnlockableContentRemaining() const;
    /// Index of the n-th (from 0) locked Shop item of the kind in array order; -1 when there are not that many.
    int NthLockedShopContentIndex(UnlockableContentType type, int n) const;
    /// A locked Shop item of the kind, each with equal chance, and its index. `remainingCount` 0 counts it here.
    /// Nothing left gives {nullptr, -1} and a log line: callers test first.
    std::pair<const UnlockableContentScriptable*, int> SelectRandomUnlockableContent(UnlockableContentType type,
                                                                                    int remainingCount);
    /// A kind with something left (each such kind with equal chance), then an item of it as above.
    const UnlockableContentScriptable* SelectRandomUnlockableContent();
    /// Draws an item of the kind as above and adds it to the owned list.
    const UnlockableContentScriptable* UnlockRandomUnlockableContent(UnlockableContentType type, int remainingCount);
    /// Adds the index to the kind's owned list, marks dirty and requests the deferred save; false when already
    /// owned or the kind is outside 0..4.
    bool UnlockContent(UnlockableContentType type, int index);
    bool UnlockContent(const UnlockableContentScriptable& item);
    /// Adds 1 to the car's level, marks dirty, requests the deferred save and raises onCarUpgraded. The caller
    /// checks the level and pays first.
    void UpgradeCars(int index);

    /// Tournaments are unlocked and the cooldown timestamp has been reached.
    bool HasTournamentAvailable() const;
    /// The shop's badge: a random item is affordable and something is left to draw.
    bool HasShopPurchaseAvailable() const;
    /// The garage's badge: the cheapest car purchase or upgrade is affordable. A car is owned as
    /// IsContentUnlocked tells it (claim type included), as the garage offers it.
    bool HasGaragePurchaseAvailable() const;
    /// The rank unlock due when the menu opens, garage first, at most one per opening.
    RankUnlock NextRankUnlock() const;

private:
    template <class T, class V>
    void Store(T& field, V&& value) {
        field = std::forward<V>(value);
        m_dirty = true;
    }
    std::vector<int>& OwnedList(UnlockableContentType type);
    const std::vector<int>& OwnedList(UnlockableContentType type) const;
    bool IsLockedShopItem(UnlockableContentType type, int index) const;
    int carCount() const;
    void FitToCatalogue();
    /// Marks dirty and requests the deferred save.
    void Changed();
    void SaveFailed();

    const GameAssets& m_assets;
    const GameConfig& m_config;
    engine::PreferenceStore& m_preferences;
    engine::Random* m_random;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;
    bool m_writable = true;  // false while a save file that could not be read must not be written over
    bool m_saveFailing = false;
};

}  // namespace Tarvo
