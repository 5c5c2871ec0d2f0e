// ItemUnlockGauge: the win screen's bar that fills one step per classic win and, full, announces an item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class RectTransform;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

/// Progress runs 0..1; the fill bar is that share of `m_trackWidth` canvas units wide, and the text shows it as
/// a percentage. Times are seconds of game time.
class ItemUnlockGauge : public engine::Component {
public:
    /// Raised when an animation ends: true when the gauge came full (an item is won).
    static inline engine::Event<bool> onAnimationFinishAction;

    float m_gaugeTimer = 1.0f;
    // Authored.
    engine::Ref<engine::ui::RectTransform> m_parentRectTfm;
    engine::Ref<engine::ui::RectTransform> m_gaugeRectTfm;
    /// Canvas units of the full bar.
    float m_trackWidth = 100.0f;
    engine::Ref<engine::ui::Image> m_innerGaugeRawImg;
    engine::Ref<engine::ui::Text> m_completionPercentTxt;
    engine::Ref<engine::ui::Image> m_perviewImg;
    std::vector<engine::Ref<engine::Object>> m_notCompleteGOArray;
    std::vector<engine::Ref<engine::Object>> m_completedGOArray;
    engine::Ref<engine::ui::UiParticles> m_completePS;

    float m_currentProgression = 0.0f;
    float m_TargetProgression = 0.0f;
    float m_gaugeInc = 0.25f;

    /// Shows `previewSprite` (a sprite library name) as the item to win and sets the bar where the saved gift
    /// count puts it: the win just made is the step about to fill.
    void SetInstantInitValue(std::string_view previewSprite);
    /// Fills this win's step, celebrates when full, then raises onAnimationFinishAction.
    void AnimateGauge();

    /// (levelGiftProgression − 1) mod steps: the steps already full before this win (the win counted).
    static int StepsBefore(int levelGiftProgression, int steps);
    /// The percentage text: the share × 100 rounded halves to even, then "%".
    static std::string PercentText(float progression);

    /// A gauge under `parent`, `size` canvas units, anchored like every builder widget.
    static ItemUnlockGauge& Build(engine::Object& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

private:
    void SetProgression(float progression);
    engine::Routine Animate();

    engine::Tween m_fill;
    engine::Tween m_glow;
    engine::Tween m_punch;
    engine::RoutineHandle m_running{};
};

}  // namespace Tarvo
