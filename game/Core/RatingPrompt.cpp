/*
 * Decides on each Update whether to ask for a rating, shows the dialog and stores the outcome.
 * Initialize must run first, as nothing is due without a preference store. m_raised keeps the
 * question from being shown again while it waits, and Answer ends that wait by either marking the
 * player as rated or moving the next time.
 */
#include "Core/RatingPrompt.h"

#include <charconv>
#include <string>

#include "Core/UtcClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/platform/PreferenceStore.h"

namespace Tarvo {

namespace {
constexpr const char* kNextPromptKey = "RatingPrompt.nextPromptTime";
constexpr const char* kRatedKey = "RatingPrompt.rated";
}  // namespace

void RatingPrompt::Initialize(engine::PreferenceStore& preferences, std::uint32_t launchTime) {
    m_preferences = &preferences;
    m_rated = preferences.GetInt(kRatedKey, 0) != 0;
    // With the default 1/30 hour this is launchTime + 120 s.
    const std::uint32_t firstAsk = launchTime + Hours(m_settings.hoursUntilFirstPrompt);
    // A postponement already stored wins over this launch's first delay.
    // Stored as text: a timestamp outgrows a signed 32-bit preference integer in 2038.
    const std::string text = preferences.GetString(kNextPromptKey, "");
    std::uint32_t stored = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text must be a positive number that fits 32 bits: an empty text, "0" or "12x"
    // falls back to firstAsk.
    const bool valid = error == std::errc() && end == text.data() + text.size() && stored > 0;
    m_nextPromptTime = valid ? stored : firstAsk;
    m_raised = false;
}

// Custom events count from zero in each launch, since only the rated flag and the next time are
// stored.
bool RatingPrompt::IsDue(std::uint32_t now) const {
    return initialized() && !m_rated && m_customEvents >= m_settings.minCustomEvents && now >= m_nextPromptTime;
}

void RatingPrompt::Postpone() {
    StoreNextPrompt(UtcClock::NowTimestamp() + Hours(m_settings.hoursUntilPostpone));
    m_raised = false;
}

void RatingPrompt::MarkRated() {
    m_rated = true;
    if (m_preferences) {
        m_preferences->SetInt(kRatedKey, 1);
        m_preferences->Save();
    }
}

void RatingPrompt::StoreNextPrompt(std::uint32_t at) {
    m_nextPromptTime = at;
    if (m_preferences) {
        m_preferences->SetString(kNextPromptKey, std::to_string(at));
        m_preferences->Save();
    }
}

void RatingPrompt::Answer(Button button) {
    m_backKey.Reset();
    switch (button) {
        case Button::Positive:
            MarkRated();
            if (!m_settings.storeUrl.empty()) engine::Browser::OpenUrl(m_settings.storeUrl);
            break;
        case Button::Negative: MarkRated(); break;
        case Button::Neutral: Postpone(); break;
    }
    m_raised = false;
}

void RatingPrompt::Update() {
    Dialog* shown = dialog();
    if (m_raised || shown == nullptr || !IsDue(UtcClock::NowTimestamp()) || !shown->CanShowPrompt()) return;
    // Set before ShowPrompt, so an answer given from inside that call can clear it and is not
    // overwritten.
    m_raised = true;
    // The back key answers the question for the player while it shows.
    m_backKey = engine::Application::onKey.Join([this](engine::ShellKey key) {
        if (Dialog* open = dialog(); open != nullptr && key == engine::ShellKey::Escape) open->OnBackAction();
    });
    shown->ShowPrompt();
}

}  // namespace Tarvo
