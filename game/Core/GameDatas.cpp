/*
 * Brings the save record and the preference record into memory, repairs them against the
 * catalogue, and writes them back when something has changed. LoadDatas has to run first, because
 * the setters, the calendar checks and SaveDatas all work on the two records it fills. Changes
 * reach disk through the shared dirty flag, which Store sets and SaveDatas clears only after the
 * save file was written. A second flag forbids writing over a file that could not be read, and a
 * third keeps the failure event from repeating.
 */
#include "Core/GameDatas.h"

#include <algorithm>
#include <utility>

#include "Core/UtcClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvo {

namespace {

// Equals VolumeDecibels(0), so switching the sound off and turning a volume down to 0 reach the
// same level.
constexpr float kSilentDecibels = -80.0f;

/// A 0..1 volume as the mixer's decibels: 1 is 0 dB, 0 is silence.
float VolumeDecibels(float volume) { return volume * 80.0f - 80.0f; }

}  // namespace

GameDatas::GameDatas(const GameAssets& assets, const GameConfig& config, engine::PreferenceStore& preferences)
    : m_assets(assets), m_config(config), m_preferences(preferences), m_random(&engine::Random::Global()) {}

int GameDatas::carCount() const { return static_cast<int>(m_assets.unlockableCarScriptableArray.size()); }

void GameDatas::LoadDatas() {
    m_playerPrefDatas = PlayerPrefDatas::Load(m_preferences);
    // The callback must have run before this call returns, since FitToCatalogue works on the
    // record it fills. A cloud record replaces the local one and is written to the save file at
    // once; the file is read only when there is no cloud record.
    SavedDatas::LoadCloudDatas([this](std::optional<SavedDatas> cloud) {
        if (cloud) {
            m_savedDatas = std::move(*cloud);
            m_writable = true;
            if (!m_savedDatas.WriteDatas()) SaveFailed();
            m_savedDatas.UpdateSaveDatas(carCount());
        } else {
            SavedDatas::LoadResult loaded = SavedDatas::LoadDatas(carCount());
            m_savedDatas = std::move(loaded.record);
            m_writable = loaded.writable;
            if (!m_writable || loaded.writeBackFailed) SaveFailed();
        }
    });
    FitToCatalogue();
    // Corrections made by FitToCatalogue stay in memory until a later change marks the data dirty.
    // The event comes last so that listeners see fitted records.
    m_dirty = false;
    onLoadComplete.Raise();
}

void GameDatas::FitToCatalogue() {
    SavedDatas& s = m_savedDatas;
    using Type = UnlockableContentType;
    struct Selection {
        const char* field;
        Type type;
        int* index;
    };
    for (const auto& [field, type, selected] : {Selection{"selectedBody", Type::BODY, &s.selectedBody},
                                                Selection{"selectedWheel", Type::WHEEL, &s.selectedWheel},
                                                Selection{"selectedFlag", Type::FLAG, &s.selectedFlag},
                                                Selection{"selectedFx", Type::FX, &s.selectedFx},
                                                Selection{"selectedCar", Type::CAR, &s.selectedCar}}) {
        const auto count = std::ssize(GetUnlockableContentArray(type));
        // An empty catalogue array leaves the selection alone, as no index could be valid.
        if (count == 0 || (*selected >= 0 && *selected < count)) continue;
        const std::vector<int>& owned = OwnedList(type);
        // The owned list may itself hold stale indices. With 5 wheels, a selection of 7 and an
        // owned list of 9 and 2, the 9 is skipped and 2 is selected; with no usable entry, index 0
        // is.
        const auto first = std::find_if(owned.begin(), owned.end(), [count](int i) { return i >= 0 && i < count; });
        const int fallback = first != owned.end() ? *first : 0;
        engine::Log::Warning("Save data: ", field, " ", *selected, " is not in the catalogue, so ", fallback,
                             " is selected");
        *selected = fallback;
    }
    // The upper bound is kept at 0 or more because std::clamp is undefined when it lies below the
    // lower one.
    const int maxLevel = std::max(m_config.game.carUpgradeCount, 0);
    for (int& level : s.carLevels) level = std::clamp(level, 0, maxLevel);
    for (int* counter : {&s.levelProgression, &s.postGameLevelDoneCount, &s.totalLevelDoneCount,
                         &s.levelGiftProgression, &s.rateboxShown, &s.totalSkipTicketWyrOpened}) {
        *counter = std::max(*counter, 0);
    }
    const auto fitNation = [](int& nation, std::size_t count) {
        if (nation < 0 || std::cmp_greater_equal(nation, count)) nation = -1;
    };
    fitNation(s.selectedNationIndex, m_assets.listNationToSelectSprites.size());
    fitNation(s.recentNationDefeated, m_assets.listNationInfos.size());
    fitNation(s.lastRndOpponentNationIndex, m_assets.listNationInfos.size());
}

void GameDatas::LoadSettings() {
    // Each setter stores the value it was given and so marks the data dirty, which is why the flag
    // is cleared afterwards. That also drops the mark of any earlier unsaved change, so call this
    // right after a load.
    SetIsSoundActive(isSoundActive());
    SetMusicVolume(musicVolume());
    SetSfxVolume(sfxVolume());
    m_dirty = false;
}

void GameDatas::SaveDatas() {
    if (!m_dirty) return;
    if (!m_writable) return SaveFailed();  // the load said why
    // On failure dirty stays set: the next change requests a save that writes again.
    if (!m_savedDatas.WriteDatas()) return SaveFailed();
    m_saveFailing = false;
    SavedDatas::SaveCloudDatas(m_savedDatas);
    m_playerPrefDatas.Save(m_preferences);
    m_dirty = false;
}

void GameDatas::SaveFailed() {
    if (m_saveFailing) return;
    m_saveFailing = true;
    onSavingFailed.Raise();
}

int GameDatas::selectedCarLevel() const {
    const int car = m_savedDatas.selectedCar;
    if (car < 0 || car >= std::ssize(m_savedDatas.carLevels)) return 0;
    return m_savedDatas.carLevels[static_cast<std::size_t>(car)];
}

void GameDatas::SetIsSoundActive(bool v) {
    Store(m_playerPrefDatas.soundActive, v);
    onMixerVolumeChange.Raise("Master", v ? 0.0f : kSilentDecibels);
}

void GameDatas::SetMusicVolume(float v) {
    // Clamping first gives the record and the mixer the same value; 0.25 is sent as -60 dB.
    v = PlayerPrefDatas::ClampVolume(v);
    Store(m_playerPrefDatas.musicVolume, v);
    onMixerVolumeChange.Raise("Music", VolumeDecibels(v));
}

void GameDatas::SetSfxVolume(float v) {
    v = PlayerPrefDatas::ClampVolume(v);
    Store(m_playerPrefDatas.sfxVolume, v);
    onMixerVolumeChange.Raise("Sfx", VolumeDecibels(v));
}

bool GameDatas::hasDailyGiftAvailable() const {
    // Whole days by truncation; a clock set back before the claim gives a negative count, so no gift.
    const std::int64_t sinceClaim =
        UtcClock::NowTicks() - UtcClock::TicksFromUnixSeconds(m_savedDatas.lastDailyGiftDate);
    // Division drops the part day: 23 hours give 0 and 47 hours give 1. The catalogue is scanned
    // only once the day has passed.
    return sinceClaim / UtcClock::kTicksPerDay >= 1 && HasRandomUnlockableContentRemaining();
}

void GameDatas::UpdateLastDailyGiftDate() { Store(m_savedDatas.lastDailyGiftDate, UtcClock::NowTimestamp()); }

bool GameDatas::CheckIfNewDay() {
    const std::int64_t now = UtcClock::NowTicks();
    const UtcDay last = UtcClock::DayOf(m_savedDatas.lastLogin);
    const UtcDay today = UtcClock::DayOf(now);
    if (last.year < today.year || last.dayOfYear < today.dayOfYear) {
        // Storing the time before answering makes a second call on the same day return false.
        Store(m_savedDatas.lastLogin, now);
        engine::Log::Debug("A new day has started!");
        return true;
    }
    engine::Log::Debug("It's the same day as the last login.");
    return false;
}

}  // namespace Tarvo
