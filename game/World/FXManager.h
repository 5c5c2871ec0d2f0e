// FXManager: the scene's effects: flip feedback texts, the money burst, and the full-screen fade between screens.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ZTSingleton.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Tarvo {

/// One per scene (a second one destroys itself). On waking the fade image takes the clear colour and is hidden.
class FXManager : public engine::ZTSingleton<FXManager> {
public:
    /// A burst of the money effect: `count` particles at `time` s, repeated `cycles` times `interval` s apart.
    struct MoneyBurst {
        float time = 0.0f;
        int count = 0;
        int cycles = 8;
        float interval = 0.05f;
    };
    /// The rewarded money effect: two bursts of 20, at 0 s and 0.25 s.
    static const std::vector<MoneyBurst> kRewardedMoney;
    /// The plain money effect: one burst of 10 at 0 s.
    static const std::vector<MoneyBurst> kPlainMoney;

    /// Raised once when a fade-in completes, then cleared: each handler hears about one fade-in only.
    static inline std::vector<std::function<void()>> onFadeInFinishedAction;
    /// Raised when a fade-out completes; handlers stay joined.
    static inline engine::Event<> onFadeOutFinishedAction;

    /// Authored: the money effect.
    engine::Ref<engine::ParticleSystem> m_moneyPS;
    /// Authored: the flip feedback template.
    std::string m_flipFeedbackPrefab = "FlipFeedback";
    /// Authored: the full-screen fade image.
    engine::Ref<engine::ui::Image> m_fadeImg;
    /// Authored: [0] clear, [1] covering.
    std::array<glm::vec4, 2> m_fadeColors{glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)};
    /// s of one fade (the game's fadeTransitionDuration).
    float m_fadeDuration = 0.5f;

    /// Builds the flip feedback under `parent`, at world position `pos`, in place of one still showing there.
    void SpawnFlipFeedback(glm::vec3 pos, engine::Transform& parent);
    /// Replaces the money effect's bursts (rewarded or plain) and plays it.
    void PlayMoney(bool isRewarded);
    /// Shows the fade image and turns it to the covering colour; then raises and clears onFadeInFinishedAction.
    void FadeIn();
    /// Turns the fade image back to the clear colour, hides it, then raises onFadeOutFinishedAction.
    void FadeOut();

    /// Emission times of a burst list, in order, with their counts.
    static std::vector<std::pair<float, int>> Schedule(const std::vector<MoneyBurst>& bursts);

protected:
    void OnAwake() override;

private:
    engine::Routine EmitMoney(std::vector<std::pair<float, int>> schedule);
    void FadeTo(glm::vec4 colour, std::function<void()> done);
    static void RaiseFadeIn();

    engine::RoutineHandle m_moneyRoutine{};
    engine::Tween m_fadeTween;
};

}  // namespace Tarvo
