// MainPanel: the main menu, shown between races over the next level: start, garage, shop, tournaments, settings.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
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

class LevelProgressionContainer;
class PlayerNameplate;

/// The root panel of the main flow. Every showing starts with clicks blocked, slides its three button groups in,
/// pulses the start label, gates the garage and tournament buttons by rank and plays one sequence: the garage
/// unlock, the tournament unlock, the daily free ticket or the daily gift, the first that applies; the sequence
/// allows clicks at its end. Before the configuration is ready the panel waits for it and shows nothing new.
class MainPanel : public AUIPanel {
public:
    enum class Sequence { None, GarageUnlock, TournamentUnlock, DailyTicket, DailyGift };

    // Authored.
    engine::Ref<PushButton> m_startButton;
    engine::Ref<PushButton> m_shopButton;
    engine::Ref<PushButton> m_garageButton;
    engine::Ref<PushButton> m_tournamentBtn;
    engine::Ref<PushButton> m_settingsBtn;
    /// The start label, pulsing from scale 1 to 1.3 and back along the curve.
    engine::Ref<engine::Object> m_startTextRectTfm;
    engine::Curve m_startTextEaseCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<LevelProgressionContainer> m_levelProgression;
    engine::Ref<PlayerNameplate> m_playerNameplate;
    /// The plate's widget, placed at the nameplate's screen point while it follows the car.
    engine::Ref<engine::ui::RectTransform> m_nameplateRect;
    engine::Ref<engine::ui::Image> m_nameplateFlag;
    engine::Ref<engine::ui::Text> m_nameplateName;
    engine::Ref<engine::ui::Text> m_nameplateRank;
    engine::Ref<engine::Object> m_unlockGarageFXGO;
    engine::Ref<engine::ui::UiParticles> m_unlockGaragePS;
    engine::Ref<engine::Object> m_unlockTournamentFXGO;
    engine::Ref<engine::ui::UiParticles> m_unlockTournamentPS;
    engine::Ref<engine::Object> m_shopNotificationGO;
    engine::Ref<engine::Object> m_garageNotificationGO;
    engine::Ref<engine::Object> m_tournamentNotificationGO;
    engine::Ref<engine::ui::RectTransform> m_rightBtnContainer;
    engine::Ref<engine::ui::RectTransform> m_leftBtnContainer;
    engine::Ref<engine::ui::RectTransform> m_topLeftBtnContainer;
    /// Full-screen catcher that swallows touches while a sequence runs.
    engine::Ref<engine::Object> m_blockClickGO;

    /// Canvas units the right group starts right of its place, the left groups left of theirs.
    float m_slideOffset = 330.0f;
    /// s of the groups' slides.
    float m_slideDuration = 0.5f;

    /// Entry 0: off-screen start; entry 1: resting place (anchored positions, recorded when the panel wakes).
    std::array<glm::vec2, 2> m_rightBtnsStartPoses{};
    std::array<glm::vec2, 2> m_leftBtnsStartPoses{};
    std::array<glm::vec2, 2> m_topLeftBtnsStartPoses{};

    bool CanClick() const;
    /// The nameplate from the saved name and flag (after the settings or the flag picker changed them).
    void RefreshNameUI();
    /// The sequence the last showing started.
    Sequence sequence() const { return m_sequence; }
    /// Which sequence a showing starts now (the rank gates first, then the day).
    static Sequence ChooseSequence(bool newDay);

    /// The panel under `canvas`, inactive.
    static MainPanel& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void LateUpdate() override;

private:
    void Show();
    void StartPulse();
    void ApplyRankGates();
    void ApplyBadges();
    void Slide(engine::ui::RectTransform* group, const std::array<glm::vec2, 2>& poses, engine::Tween& tween);
    void BlockClicks(bool block);
    void SetupNameplate();
    void OnStart();
    engine::Routine UnlockSequence(bool garage);
    engine::Routine DailyTicket();
    engine::Routine DailyGift();

    engine::Tween m_startTextTween;
    engine::Tween m_rightBtnsTween;
    engine::Tween m_leftBtnsTween;
    engine::Tween m_topLeftBtnsTween;
    engine::Tween m_unlockPunch;
    engine::Subscription m_configWait;
    Sequence m_sequence = Sequence::None;
};

}  // namespace Tarvo
