/*
 * Plays haptic presets as rumble on the connected game controllers. Play notes the preset in a
 * bounded history and sends its pulse from PulseOf to Rumble, which drives each controller it can
 * open. The on/off switch and the history share one mutex and can be used from several threads.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <mutex>

#include <SDL.h>

namespace engine {
namespace {

std::mutex hapticsMutex;
bool hapticsEnabled = true;
std::deque<HapticPreset> history;

// Every controller is opened once and kept: SDL counts each open, and the first one closed would stop it for all.
void Rumble(const HapticPulse& pulse) {
    // Joystick calls need this subsystem running; without it the preset is still in the history
    // but nothing rumbles.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const auto strength = [](float fraction) {
        // Clamped first, because converting a float beyond the Uint16 range is undefined. 0.25
        // becomes 16383.
        return static_cast<Uint16>(std::clamp(fraction, 0.0f, 1.0f) * 65535.0f);
    };
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Looks for a controller that is already open, using the instance id because i is only a
        // position in the current device list.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (controller == nullptr) controller = SDL_GameControllerOpen(i);
        // One controller that fails to open does not keep the others from rumbling.
        if (controller == nullptr) continue;
        SDL_GameControllerRumble(controller, strength(pulse.lowFrequency), strength(pulse.highFrequency),
                                 pulse.durationMs);
    }
}

}  // namespace

void Haptics::SetEnabled(bool enabled) {
    std::lock_guard lock(hapticsMutex);
    hapticsEnabled = enabled;
}

bool Haptics::enabled() {
    std::lock_guard lock(hapticsMutex);
    return hapticsEnabled;
}

void Haptics::Play(HapticPreset preset) {
    {
        std::lock_guard lock(hapticsMutex);
        // While disabled, a preset is neither played nor recorded.
        if (!hapticsEnabled) return;
        history.push_back(preset);
        // One entry is added per call, so dropping one is enough to hold the limit; the oldest
        // goes first.
        if (history.size() > kHistorySize) history.pop_front();
    }
    // Called after the lock is released, so slow device calls do not block the other methods.
    Rumble(PulseOf(preset));
}

HapticPulse Haptics::PulseOf(HapticPreset preset) {
    // Shaped after the phone presets: impacts are one short knock of rising weight, the notifications longer.
    switch (preset) {
        case HapticPreset::Selection: return {.lowFrequency = 0.0f, .highFrequency = 0.25f, .durationMs = 20};
        case HapticPreset::Success: return {.lowFrequency = 0.3f, .highFrequency = 0.6f, .durationMs = 120};
        case HapticPreset::Failure: return {.lowFrequency = 0.8f, .highFrequency = 0.4f, .durationMs = 250};
        case HapticPreset::LightImpact: return {.lowFrequency = 0.2f, .highFrequency = 0.2f, .durationMs = 30};
        case HapticPreset::MediumImpact: return {.lowFrequency = 0.45f, .highFrequency = 0.35f, .durationMs = 40};
        case HapticPreset::RigidImpact: return {.lowFrequency = 0.7f, .highFrequency = 0.9f, .durationMs = 25};
    }
    // Reached only by a value outside the enum; the switch has no default, which lets compilers
    // warn about a preset left out.
    return {};
}

std::string_view Haptics::NameOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
    }
    return "Unknown";
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep playing.
std::deque<HapticPreset> Haptics::History() {
    std::lock_guard lock(hapticsMutex);
    return history;
}

void Haptics::ClearHistory() {
    std::lock_guard lock(hapticsMutex);
    history.clear();
}

}  // namespace engine
