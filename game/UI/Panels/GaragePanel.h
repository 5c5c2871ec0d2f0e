// GaragePanel: the garage: every car of the catalogue to browse in the preview, buy, upgrade and drive.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class CarPreview;
class CarStatGauge;
class GarageBtn;

/// A highlighted car that is owned becomes the driven car at once and can be upgraded up to carUpgradeCount;
/// one not owned can be bought for its price, whatever its claim type. When the offered price is out of
/// reach, the get-money button offers coins for a video or a skip ticket. Back slides everything out and
/// returns to the main menu as the root.
class GaragePanel : public AUIPanel {
public:
    // Authored.
    engine::Ref<engine::ui::RectTransform> m_backBtnRectTfm;
    engine::Ref<PushButton> m_buyNewCarBtn;
    engine::Ref<PushButton> m_upgradeBtn;
    engine::Ref<PushButton> m_freeMoneyRVBtn;
    engine::Ref<PushButton> m_shopTabBtn;
    engine::Ref<engine::Object> m_shopNotificationGO;
    engine::Ref<engine::ui::RectTransform> m_bottomContainer;
    engine::Ref<engine::ui::RectTransform> m_statsContainer;
    engine::Ref<engine::ui::RectTransform> m_rightBtnContainer;
    engine::Ref<CarPreview> m_carPreview;
    /// Where the car buttons are made, one per car, when the panel wakes.
    engine::Ref<engine::Object> m_garageBtnParent;
    engine::Ref<engine::ui::Text> m_carNameTxt;
    std::vector<engine::Ref<CarStatGauge>> m_statsGaugeArray;
    /// Holds the upgrade and buy buttons.
    engine::Ref<engine::Object> m_statBtnContainer;
    /// Takes the offers' place for an owned car at the top level.
    engine::Ref<engine::Object> m_maxLevelGO;
    /// While active, the panel ignores clicks.
    engine::Ref<engine::Object> m_blockClickGO;

    /// Canvas units the right group hides right of its place; s of the slides.
    float m_rightHideOffset = 330.0f;

    bool CanClick() const;
    /// Slides the groups in, allows clicks and builds the page.
    void ShowPanel();
    /// Slides everything out (clicks blocked, the preview fading), then opens the main menu as the root.
    void HidePanel();
    /// The highlighted car's page: name and level, gauges, the upgrade or buy offer, the get-money button,
    /// badges.
    void UpdatePage();

    const std::vector<engine::Ref<GarageBtn>>& garageBtns() const { return m_garageBtns; }
    int currentHighlightedCarIndex() const { return m_currentHighlightedCarIndex; }
    int currentPrice() const { return m_currentPrice; }

    void OnBackButtonPressed() override;
    bool OnBackAction() override;

    /// The panel under `canvas`, inactive; its preview is set by the caller (built above the panels).
    static GaragePanel& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void CreateButtons();
    void ChooseCar(int index);
    void Highlight(int index, bool tick);
    void Upgrade();
    void Buy();
    void GetMoney();
    void GainMoney();
    bool Affordable() const;
    void ShowOffer(PushButton* offer, PushButton* other);
    void BlockClicks(bool block);
    engine::Routine SlideOut();

    std::vector<engine::Ref<GarageBtn>> m_garageBtns;
    int m_currentPrice = 0;
    int m_currentHighlightedCarIndex = 0;
    /// [0] hidden, [1] shown.
    std::array<glm::vec2, 2> m_rightBtnsStartPoses{};
    glm::vec2 m_quitBtnPos{0.0f};
    engine::Tween m_bottomTween;
    engine::Tween m_statsTween;
    engine::Tween m_rightTween;
    engine::Tween m_backTween;
};

}  // namespace Tarvo
