// BonusCard: one of the three face-down bonus cards: its faces, its flips and zoom, and its take-this-too button.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;
class TriggerAnimator;
struct UnlockableContentScriptable;

/// The card's animations are the triggers "Bounce", "Flip", "FlipReset" and "Zoom" of its animator; a flip
/// squeezes the card to nothing across (a turn seen edge-on) and swaps the back for the face there. "Zoom" ends
/// by calling OnZoomFinished. Its buttons talk to the panel through the class-wide events, and only while the
/// card is not claimed.
class BonusCard : public engine::Component {
public:
    enum class ECardRewardType : int { ITEM = 0, GEMS = 1 };

    /// The card at this position was tapped to pick it.
    static inline engine::Event<int> onClickAndRevealAction;
    /// The take-this-card-too button of this card was tapped.
    static inline engine::Event<BonusCard&> onTryGetFreeRVAction;
    /// A card's zoom animation ended.
    static inline engine::Event<> onCardZoomFinishedAction;

    // Authored.
    /// Position 0, 1 or 2.
    int m_btnIndex = 0;
    engine::Ref<PushButton> m_mainCardPushBtn;
    /// Indexed by reward type: the item face, the amount face.
    std::array<engine::Ref<engine::Object>, 2> m_frontFaceGOArray;
    engine::Ref<engine::Object> m_backFaceGO;
    engine::Ref<engine::ui::Image> m_itemImg;
    engine::Ref<engine::ui::Text> m_gemValueTxt;
    /// The card's moving rectangle: it leaves its home for the zoom and comes back when shown.
    engine::Ref<engine::ui::RectTransform> m_cardTfm;
    /// What the triggers scale (inside the moving rectangle).
    engine::Ref<TriggerAnimator> m_cardAnimator;
    /// What the idle bounce lifts (between the two).
    engine::Ref<engine::ui::RectTransform> m_bounceRect;
    engine::Ref<engine::ui::RectTransform> m_cardParentRect;
    engine::Ref<PushButton> m_AnotherCardFreeRVBtn;
    engine::Ref<engine::ui::RectTransform> m_AnotherCardFreeRVBtnRect;
    /// The take-too button's resting place (anchored position, canvas units); it waits 100 units above.
    glm::vec2 m_RVBtnPos{0.0f};

    /// Canvas units the take-too button starts above its place.
    static constexpr float kRVBtnRise = 100.0f;

    std::optional<ECardRewardType> rewardType;
    int gemValue = 0;
    bool isClaimed = false;
    /// The item an ITEM card holds.
    const UnlockableContentScriptable* item = nullptr;

    /// What the card holds; the faces follow at the next reveal.
    void SetReward(ECardRewardType type, int gems, const UnlockableContentScriptable* itemHeld);
    /// Holds nothing; both faces hidden, the back shown.
    void ClearReward();
    /// Writes "+" and the amount and the item's picture, and plays `trigger` ("Flip", "FlipReset" or "Zoom"),
    /// which turns the face of the card's type up.
    void Reveal(std::string_view trigger);
    void SetTrigger(std::string_view trigger);
    /// The idle bounce ("loopBounce").
    void SetLoopBounce(bool on);
    bool loopBounce() const { return m_loopBounce; }
    /// The main button goes and the take-too button slides down to its place over `duration`.
    void OfferTakeToo(float duration);
    /// The end of "Zoom": the take-too button goes, the panel hears, the card bounces.
    void OnZoomFinished();
    /// At the middle of a flip: the face of the card's type replaces the back.
    void TurnFaceUp();

    /// The card in the row at `home`, its take-too button below it.
    static BonusCard& Build(engine::Object& home, int index);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DefineAnimations();

    bool m_loopBounce = false;
    engine::Tween m_idle;
    engine::Tween m_takeTooSlide;
};

}  // namespace Tarvo
