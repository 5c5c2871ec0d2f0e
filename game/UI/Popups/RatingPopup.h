// RatingPopup: the store-rating dialog: does the player like the game, then will they rate it.
#pragma once

#include <vector>

#include "Core/RatingPrompt.h"
#include "UI/AUIPopup.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Object;
namespace ui {
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;

/// The rating prompt's dialog. It opens over the main menu once the menu takes clicks and no other popup is
/// open. The first page asks whether the player likes the game (no: never asked again); yes turns to the second,
/// whose stars pop in turn while it asks for a rating (yes: the store page and `rateboxShown` + 1; no: asked again
/// later). Every answer closes it.
class RatingPopup : public AUIPopup, public RatingPrompt::Dialog {
public:
    // Authored.
    engine::Ref<engine::Object> m_likeLayout;
    engine::Ref<PushButton> m_yesLikeButton;
    engine::Ref<PushButton> m_noLikeButton;
    engine::Ref<engine::ui::UiParticles> m_likeParticles;
    engine::Ref<engine::Object> m_rateLayout;
    engine::Ref<PushButton> m_yesRateButton;
    engine::Ref<PushButton> m_noRateButton;
    /// Its images are the stars, animated in their order.
    engine::Ref<engine::Object> m_topLayout;
    /// Set by the main scene with the hand-over: the prompt its answers go to.
    engine::Ref<RatingPrompt> prompt;

    /// The running star animation.
    engine::Sequence seq;

    bool CanShowPrompt() const override;
    void ShowPrompt() override;
    /// The first page answers no, the second later; with neither page shown nothing happens.
    void OnBackAction() override;

    bool likePageShown() const;
    bool ratePageShown() const;

    /// The popup under `canvas`, inactive.
    static RatingPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnYesLike();
    void OnYesRate();
    void Answer(RatingPrompt::Button button);
    void StartStars();
    std::vector<engine::Object*> Stars() const;
};

}  // namespace Tarvo
