// RatingPrompt: decides when to ask the player for a store rating, and asks through the game's rating dialog.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class PreferenceStore;
}

namespace Tarvo {

/// Asks once the first delay after launch has passed (and enough custom events happened), then again after each
/// postponement, never after the player rated or declined. The state lives in the preference store.
class RatingPrompt : public engine::Component {
public:
    struct Settings {
        int minCustomEvents = 0;
        float hoursUntilFirstPrompt = 1.0f / 30.0f;  // two minutes
        float hoursUntilPostpone = 8.0f;
        /// The game's page in the store, opened in the system browser when the player agrees to rate.
        std::string storeUrl;
    };
    /// The dialog's three answers: rate now, later, never.
    enum class Button { Positive, Neutral, Negative };

    /// What the prompt asks through: the game's rating popup.
    class Dialog {
    public:
        /// Whether the dialog can show now (the prompt waits until it can).
        virtual bool CanShowPrompt() const = 0;
        /// Shows the question; the dialog answers with Answer().
        virtual void ShowPrompt() = 0;
        /// The device's back key while the question shows: the dialog answers for the player.
        virtual void OnBackAction() = 0;

    protected:
        ~Dialog() = default;
    };

    void Configure(const Settings& settings) { m_settings = settings; }
    /// Reads the stored state; `launchTime` is this launch's timestamp (s since 1970).
    void Initialize(engine::PreferenceStore& preferences, std::uint32_t launchTime);
    /// The component that asks for the prompt from now on (it may go with its scene: the prompt then waits).
    template <class T>
    void SetDialog(T& dialog) {
        m_dialog = &dialog;
        m_dialogOwner = static_cast<engine::Component&>(dialog);
    }
    void CustomEvent() { ++m_customEvents; }
    /// The player's answer: Positive opens the store page and never asks again, Negative never asks again,
    /// Neutral asks again after the postponement.
    void Answer(Button button);
    /// Asks again `hoursUntilPostpone` from now.
    void Postpone();
    /// Never asks again.
    void MarkRated();
    /// Whether a prompt is due at `now`.
    bool IsDue(std::uint32_t now) const;
    bool initialized() const { return m_preferences != nullptr; }
    /// The question shows and waits for its answer.
    bool asking() const { return m_raised; }

protected:
    void Update() override;

private:
    static std::uint32_t Hours(float hours) { return static_cast<std::uint32_t>(hours * 3600.0f); }
    void StoreNextPrompt(std::uint32_t at);
    Dialog* dialog() const { return m_dialogOwner ? m_dialog : nullptr; }

    Settings m_settings;
    engine::PreferenceStore* m_preferences = nullptr;
    Dialog* m_dialog = nullptr;
    engine::Ref<engine::Component> m_dialogOwner;
    engine::Subscription m_backKey;
    std::uint32_t m_nextPromptTime = 0;
    bool m_rated = false;
    bool m_raised = false;
    int m_customEvents = 0;
};

}  // namespace Tarvo
