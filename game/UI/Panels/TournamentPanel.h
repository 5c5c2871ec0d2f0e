// TournamentPanel: the tournament map: every nation's territory, the cups won, the cooldown, the drawn opponent
// and its prize, and the way to the fight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Random;
namespace ui {
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

struct GameSettings;
struct NationInfo;
class FederationTerritory;

/// The tournament cycle lives in the save data: no opponent while the cooldown runs (the skip button counts it
/// down), an opponent drawn at the first refresh after it ends (or is skipped through a video), redrawn for a
/// video or a ticket, fought through the start screen. Times are whole seconds of ApplicationManager's UTC clock.
class TournamentPanel : public AUIPanel {
public:
    // Authored: the top.
    engine::Ref<engine::ui::RectTransform> m_topContainer;
    engine::Ref<engine::ui::Text> m_cupCounterTxt;
    engine::Ref<engine::ui::Image> m_cupCounterImage;
    // Authored: the opponent and its prize.
    engine::Ref<engine::ui::CanvasGroup> m_opponentFedCanvasGr;
    engine::Ref<engine::ui::RectTransform> m_opponentFedRect;
    engine::Ref<engine::ui::Image> m_opponentFedImage;
    engine::Ref<engine::ui::Text> m_opponentNameTxt;
    engine::Ref<engine::ui::CanvasGroup> m_rewardCanvasGr;
    engine::Ref<engine::ui::CanvasGroup> m_rewardCoinsCG;
    engine::Ref<engine::ui::RectTransform> m_rewardRect;
    engine::Ref<engine::ui::RectTransform> m_rewardMoneyContainer;
    engine::Ref<engine::ui::Image> m_rewardImg;
    engine::Ref<engine::ui::Text> m_coinsRewardText;
    engine::Ref<engine::ui::HorizontalLayoutGroup> m_horizontalLayoutGroup;
    // Authored: the map.
    engine::Ref<engine::ui::RectTransform> m_worldMapRect;
    /// The map's anchored position (canvas units) and scale while no opponent is drawn.
    glm::vec2 m_noOppWorldMapZoomOffset{0.0f, 0.0f};
    float m_noOppWorldMapZoomLvl = 0.95f;
    /// One per nation of the catalogue, in its order.
    std::vector<engine::Ref<FederationTerritory>> m_nations;
    // Authored: the buttons.
    /// The panel's back button: back to the main menu it was opened from.
    engine::Ref<PushButton> m_homeBtn;
    /// Shows the cooldown left and skips it for a video.
    engine::Ref<PushButton> m_RV_skipCooldownBtn;
    engine::Ref<PushButton> m_playBtn;
    /// Redraws the opponent for a video or a ticket.
    engine::Ref<PushButton> m_RV_ChangeFederationBtn;
    engine::Ref<engine::Object> m_blockClickGO;

    /// The cup counter's colour once every nation is beaten.
    static constexpr glm::vec4 kGold{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Rewarded-video placements.
    static constexpr const char* kSkipCooldownPlacement = "RV_Tournament_SkipCoolDown";
    static constexpr const char* kRerollPlacement = "RV_Tournament_RerollOpponent";

    /// Coins won against `nation`: the beaten-nation reward when it is in `defeated`, else the base reward and
    /// one increase per nation beaten so far (what the win screen then pays).
    static int PrizeCoins(const GameSettings& game, const std::vector<int>& defeated, int nation);
    /// Seconds from `now` until `opensAt`, as a signed 32-bit difference (negative once it has passed).
    static std::int32_t CooldownLeft(std::uint32_t opensAt, std::uint32_t now);
    /// "hh:mm:ss" of a positive duration, the hours within the day (0 to 23).
    static std::string CooldownText(std::int32_t seconds);
    /// A nation other than `current`, each with equal chance; 0 with one nation, -1 with none.
    static int DrawOpponent(engine::Random& random, int nationCount, int current);
    /// A nation other than `current`, an unbeaten one twice as likely as a beaten one; `current` when no other
    /// exists.
    static int RedrawOpponent(engine::Random& random, int nationCount, const std::vector<int>& defeated, int current);

    bool isCoolDownFinished() const { return m_isCoolDownFinished; }
    bool CanClick() const;

    /// The panel under `canvas`, inactive, with one territory per nation of `nations`.
    static TournamentPanel& Build(engine::Object& canvas, const std::vector<NationInfo>& nations);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

private:
    void RefreshPage();
    void RefreshTop();
    engine::Routine RefreshStatuses();
    void RefreshMenuState();
    void DrawNewOpponent();
    void ShowOpponentInfo(int nation);
    void HideOpponentInfo();
    void EaseMap(float frameTime);
    void SkipCooldown();
    void OpenRedraw();
    void Redraw();
    void Play();
    void BlockClicks(bool block);
    void StopFades();

    bool m_isCoolDownFinished = false;
    engine::Tween m_fedAlphaTween;
    engine::Tween m_rewardFadeTween;
    engine::Tween m_rewardCoinsFadeTween;
    engine::Tween m_fedPunch;
    engine::RoutineHandle m_statuses{};
};

}  // namespace Tarvo
