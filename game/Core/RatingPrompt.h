// RatingPrompt: decides when to ask the player for a store rating; the rating dialog listens to onPromptDue.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class PreferenceStore;
}

namespace Tarvo {

/// Asks once the first delay after launch has passed (and enough custom events happened), then again after each
/// postponement, never after the player rated. The state lives in the preference store.
class RatingPrompt : public engine::Component {
public:
    struct Settings {
        int minCustomEvents = 0;
        float hoursUntilFirstPrompt = 1.0f / 30.0f;  // two minutes
        float hoursUntilPostpone = 8.0f;
    };

    /// Raised once each time a prompt falls due; the dialog answers with Postpone() or MarkRated().
    static inline engine::Event<> onPromptDue;

    void Configure(const Settings& settings) { m_settings = settings; }
    /// Reads the stored state; `launchTime` is this launch's timestamp (s since 1970).
    void Initialize(engine::PreferenceStore& preferences, std::uint32_t launchTime);
    void CustomEvent() { ++m_customEvents; }
    /// Asks again `hoursUntilPostpone` from now.
    void Postpone();
    /// Never asks again.
    void MarkRated();
    /// Whether a prompt is due at `now`.
    bool IsDue(std::uint32_t now) const;
    bool initialized() const { return m_preferences != nullptr; }

protected:
    void Update() override;

private:
    static std::uint32_t Hours(float hours) { return static_cast<std::uint32_t>(hours * 3600.0f); }
    void StoreNextPrompt(std::uint32_t at);

    Settings m_settings;
    engine::PreferenceStore* m_preferences = nullptr;
    std::uint32_t m_nextPromptTime = 0;
    bool m_rated = false;
    bool m_raised = false;
    int m_customEvents = 0;
};

}  // namespace Tarvo
