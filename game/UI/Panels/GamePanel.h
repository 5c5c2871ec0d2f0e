// GamePanel: the in-race HUD: title, progress bar with checkpoints and markers, the race's currency, touch hint.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "Core/UnlockableContentScriptable.h"
#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;

/// Watches the race (the level's progress, currency and end) without taking the driving input: it only looks at
/// whether the screen is touched to show or hide its hint. Every position is in canvas units; the bar's markers
/// are placed along the bar from its start (the player marker's authored x) to the finish flag's x.
class GamePanel : public AUIPanel {
public:
    // Authored: the top bar.
    engine::Ref<engine::ui::RectTransform> m_topContainer;
    engine::Ref<engine::ui::CanvasGroup> m_topCanvasGroup;
    engine::Ref<engine::ui::Text> m_textLevel;
    /// Back to the menu.
    engine::Ref<PushButton> m_restartBtn;
    // Authored: the race's currency and the bonus-level group beside it.
    engine::Ref<engine::ui::CanvasGroup> m_levelCurrencyGroup;
    engine::Ref<engine::ui::Text> m_levelCurrencyText;
    engine::Ref<engine::ui::RectTransform> m_levelCurrencyIcon;
    /// The icon's pulse, 0 → 1 → 0 over the bounce: the share of the way to its grown scale.
    engine::Curve m_currencyBounceCurve;
    engine::Ref<engine::ui::CanvasGroup> m_bonusCurrencyGroup;
    // Authored: the touch hint.
    engine::Ref<engine::Object> m_tutoGO;
    engine::Ref<engine::ui::CanvasGroup> m_tutoUICanvasGroup;
    // Authored: the progress bar.
    engine::Ref<engine::ui::RectTransform> m_progressionBarTFM;
    engine::Ref<engine::ui::RectTransform> m_checkpointsTFM;
    engine::Ref<engine::ui::RectTransform> m_carImagePos;
    engine::Ref<engine::Object> m_carCrownGO;
    engine::Ref<engine::ui::RectTransform> m_firstAIImagePos;
    engine::Ref<engine::Object> m_firstAICrownGO;
    /// The pictures on the two markers: the player's car, and the leading opponent's car, greyed as it races.
    engine::Ref<engine::ui::Image> m_carPicture;
    engine::Ref<engine::ui::Image> m_firstAIPicture;
    engine::Ref<engine::ui::RectTransform> m_flagImagePos;
    engine::Ref<engine::Object> m_backBarBlackGO;

    /// Seconds the screen must stay untouched before the hint shows again.
    static constexpr float kHintIdle = 6.0f;
    /// The top bar rests this far above its place before it slides in, and leaves by as much on a win.
    static constexpr float kTopBarRise = 500.0f;
    /// Height of the markers' centres above the bar's centre line: the opponent's rides a little higher so both
    /// show when they overlap.
    static constexpr float kCheckpointY = 0.0f;
    static constexpr float kPlayerMarkerY = -4.0f;
    static constexpr float kOpponentMarkerY = 10.0f;

    /// 0..1 along the bar of a checkpoint at world x `checkpoint`, for a car at `start` racing to `finish`;
    /// checkpoints behind the start or beyond the finish sit at the bar's ends.
    static float CheckpointFraction(float checkpoint, float start, float finish);
    /// Local x of a marker `width` wide at `fill` (0..1) of the way from `base` to the flag at `flagX`.
    static float MarkerX(float base, float flagX, float fill, float width);
    /// Whether the player wears the crown (true), the opponent (false); none without opponents (`ai` < 0). A
    /// tie crowns the player.
    static std::optional<bool> PlayerLeads(float player, float ai);
    /// Classic levels marked as the bonus slot of their world (the 2nd, 6th, 10th …) show the bonus group.
    static bool ShowsBonus(int totalLevelDoneCount, bool tournament);
    /// The first wait of the touch hint, or none when it does not run any more (from the fifth level on).
    static std::optional<float> HintFirstWait(int levelProgression);
    /// "LEVEL n", or "<NATION> CUP" in a tournament against a known nation (empty `nation`: none).
    static std::string Title(int totalLevelDoneCount, bool tournament, const std::string& nation);

    bool levelIsFinished() const { return m_levelIsFinished; }
    /// The top bar comes back after a retry at a checkpoint.
    void OnRetry();
    /// The back-to-menu button's action.
    void BackToMenu();

    /// The HUD's widgets under `view` (the panel's object), and the panel on it.
    static GamePanel& Build(engine::Object& view);

    bool OnBackAction() override { return false; }

protected:
    void Awake() override;
    void OnShow() override;

private:
    void FadeTopBar(float alpha);
    void SetUpProgressBar();
    void SetUpLevelCurrency();
    void UpdateCarPos(float playerFill, float aiFill);
    /// Shows the leading opponent's car on its marker when the lead changed hands.
    void ShowLeadingOpponent();
    void UpdateCurrency(int amount);
    void OnLevelEnd(bool win);
    engine::Routine TouchHint(float firstWait);
    void FadeHint(float alpha, float duration);
    bool Touched() const;

    glm::vec2 m_baseImageLocalPos{0.0f};
    const UnlockableContentScriptable* m_shownOpponentCar = nullptr;
    float m_topContainerYPos = 0.0f;
    bool m_levelIsFinished = false;
    engine::Tween m_canvasTweenAlpha;
    engine::Tween m_topTween;
    engine::Tween m_currencyTween;
    engine::Tween m_iconTween;
    engine::RoutineHandle m_hint{};
};

}  // namespace Tarvo
