// GameServices: what the level flow and the world reach outside themselves: data, clock, sounds, haptics, analytics.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {
class Material;
}

namespace Tarvo {

struct GameConfig;
struct GameAssets;
class GameDatas;

/// The one process-wide store of what the application holds for everyone. The application object fills it when
/// it wakes and resets it whole when it goes, and its static accessors (config, datas, currentCulture, the
/// currencies) read through it; a test fills it instead, so the world, the vehicles and the screens run without
/// a whole application. A hook left empty does nothing, so the world runs headless without sound, haptics or
/// analytics; the three data pointers must be set before a level is loaded.
struct GameServices {
    GameConfig* config = nullptr;
    GameAssets* assets = nullptr;
    GameDatas* datas = nullptr;
    /// The number-formatting culture, chosen once at start; an empty id formats with the invariant culture.
    engine::Culture culture;

    /// Whole seconds since 1970-01-01 00:00 UTC.
    std::function<std::uint32_t()> utcTime;
    /// Requests the deferred save.
    std::function<void()> saveGameDatas;
    /// Sound effect by name of the audio library, at a volume 0..1.
    std::function<void(std::string_view name, float volume)> playSound;
    /// Looping ambience by name, at a volume 0..1.
    std::function<void(std::string_view name, float volume)> playAmbience;
    /// Haptic preset by name ("Success", "Failure", "LightImpact", "RigidImpact").
    std::function<void(std::string_view preset)> haptic;
    /// Analytics progression event: status "Start", "Complete" or "Fail" and the level string.
    std::function<void(std::string_view status, std::string_view level)> progressionEvent;
    /// Attribution event for a milestone of completed levels.
    std::function<void(int totalLevelDoneCount)> attributionMilestone;
    /// A skippable audio ad with its companion image, skippable after `skipAfter` seconds.
    std::function<void(float skipAfter)> playAudioAd;
    /// Ads layer: whether a rewarded video may be shown, and showing it (the callback gets success).
    std::function<bool()> canWatchRewardedVideo;
    std::function<void(std::function<void(bool rewarded)>)> showRewardedVideo;
    /// Ends the application.
    std::function<void()> quit;
    /// A material by name (terrain, flag); nullptr when unknown.
    std::function<std::shared_ptr<engine::Material>(std::string_view name)> findMaterial;

    static GameServices& Current();

    /// The three data pointers are set.
    bool filled() const { return config != nullptr && assets != nullptr && datas != nullptr; }

    std::uint32_t Now() const { return utcTime ? utcTime() : 0; }
    void Save() const {
        if (saveGameDatas) saveGameDatas();
    }
    void Sound(std::string_view name, float volume = 1.0f) const {
        if (playSound) playSound(name, volume);
    }
    void Haptic(std::string_view preset) const {
        if (haptic) haptic(preset);
    }
    void Progression(std::string_view status, std::string_view level) const {
        if (progressionEvent) progressionEvent(status, level);
    }
};

}  // namespace Tarvo
