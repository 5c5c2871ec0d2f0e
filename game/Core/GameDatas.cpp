#include "Core/GameDatas.h"

#include "Core/UtcClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvo {

namespace {

constexpr float kSilentDecibels = -80.0f;

/// A 0..1 volume as the mixer's decibels: 1 is 0 dB, 0 is silence.
float VolumeDecibels(float volume) { return volume * 80.0f - 80.0f; }

}  // namespace

GameDatas::GameDatas(const GameAssets& assets, const GameConfig& config, engine::PreferenceStore& preferences)
    : m_assets(assets), m_config(config), m_preferences(preferences), m_random(&engine::Random::Global()) {}

int GameDatas::carCount() const { return static_cast<int>(m_assets.unlockableCarScriptableArray.size()); }

void GameDatas::LoadDatas() {
    m_playerPrefDatas = PlayerPrefDatas::Load(m_preferences);
    SavedDatas::LoadCloudDatas([this](std::optional<SavedDatas> cloud) {
        if (cloud) {
            m_savedDatas = std::move(*cloud);
            m_savedDatas.WriteDatas();
            m_savedDatas.UpdateSaveDatas(carCount());
        } else {
            m_savedDatas = SavedDatas::LoadDatas(carCount());
        }
    });
    m_dirty = false;
    onLoadComplete.Raise();
}

void GameDatas::LoadSettings() {
    SetIsSoundActive(isSoundActive());
    SetMusicVolume(musicVolume());
    SetSfxVolume(sfxVolume());
    m_dirty = false;
}

void GameDatas::SaveDatas() {
    if (!m_dirty) return;
    if (!m_savedDatas.WriteDatas()) return;  // dirty stays set: the next save request writes again
    SavedDatas::SaveCloudDatas(m_savedDatas);
    m_playerPrefDatas.Save(m_preferences);
    m_dirty = false;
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
    Store(m_playerPrefDatas.musicVolume, v);
    onMixerVolumeChange.Raise("Music", VolumeDecibels(v));
}

void GameDatas::SetSfxVolume(float v) {
    Store(m_playerPrefDatas.sfxVolume, v);
    onMixerVolumeChange.Raise("Sfx", VolumeDecibels(v));
}

bool GameDatas::hasDailyGiftAvailable() const {
    // Whole days by truncation; a clock set back before the claim gives a negative count, so no gift.
    const std::int64_t sinceClaim =
        UtcClock::NowTicks() - UtcClock::TicksFromUnixSeconds(m_savedDatas.lastDailyGiftDate);
    return sinceClaim / UtcClock::kTicksPerDay >= 1 && HasRandomUnlockableContentRemaining();
}

void GameDatas::UpdateLastDailyGiftDate() { Store(m_savedDatas.lastDailyGiftDate, UtcClock::NowTimestamp()); }

bool GameDatas::CheckIfNewDay() {
    const std::int64_t now = UtcClock::NowTicks();
    const UtcDay last = UtcClock::DayOf(m_savedDatas.lastLogin);
    const UtcDay today = UtcClock::DayOf(now);
    if (last.year < today.year || last.dayOfYear < today.dayOfYear) {
        Store(m_savedDatas.lastLogin, now);
        engine::Log::Debug("A new day has started!");
        return true;
    }
    engine::Log::Debug("It's the same day as the last login.");
    return false;
}

}  // namespace Tarvo
