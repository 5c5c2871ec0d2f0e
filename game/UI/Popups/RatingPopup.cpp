/*
 * Runs a two-page question and passes the player's choice to the rating prompt. CanShowPrompt and
 * ShowPrompt let the prompt decide when to open it; OnShow then starts on the like page, and a yes
 * there swaps the pages and starts the star loop. Buttons and the back action end in Answer, which
 * reports to the prompt and closes the popup. Build creates both pages and fills the references
 * that Awake subscribes to, so it has to finish before Awake runs.
 */
#include "UI/Popups/RatingPopup.h"

#include "Core/GameDatas.h"
#include "UI/AUIManager.h"
#include "UI/IconPainter.h"
#include "UI/Panels/MainPanel.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

// Looks at the page's own flag, not at its parents: a page can count as shown while the popup's
// root is off. An unset reference counts as not shown.
bool Shown(const engine::Ref<engine::Object>& layout) { return layout && layout->activeSelf(); }

}  // namespace

// With no UI manager, another popup open, or a current panel that is not the main menu, the answer
// is no. The cast gives null for another kind of panel as well as for no panel.
bool RatingPopup::CanShowPrompt() const {
    const AUIManager* manager = UIManager.get();
    if (manager == nullptr || manager->activePopup() != nullptr) return false;
    const auto* menu = dynamic_cast<const MainPanel*>(manager->currentPanel());
    return menu != nullptr && menu->CanClick();
}

void RatingPopup::ShowPrompt() {
    if (AUIManager* manager = UIManager.get()) manager->OpenPopup<RatingPopup>();
}

bool RatingPopup::likePageShown() const { return Shown(m_likeLayout); }
bool RatingPopup::ratePageShown() const { return Shown(m_rateLayout); }

void RatingPopup::Awake() {
    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_yesLikeButton, [this] { OnYesLike(); });
    // The two refusals differ: no on the like page reports Negative, no on the rate page reports
    // Neutral.
    subscribe(m_noLikeButton, [this] { Answer(RatingPrompt::Button::Negative); });
    subscribe(m_yesRateButton, [this] { OnYesRate(); });
    subscribe(m_noRateButton, [this] { Answer(RatingPrompt::Button::Neutral); });
}

void RatingPopup::OnShow() {
    // Both pages are set each time, since an earlier showing may have ended on the rate page.
    SetActive(m_likeLayout, true);
    SetActive(m_rateLayout, false);
    if (engine::ui::UiParticles* particles = m_likeParticles.get()) particles->Play();
}

void RatingPopup::OnHide() {
    seq.Complete();
    // An endless loop completes nowhere in particular: the stars come back to their size.
    for (engine::Object* star : Stars()) star->transform().SetLocalScale(glm::vec3(1.0f));
}

void RatingPopup::OnYesLike() {
    SetActive(m_likeLayout, false);
    SetActive(m_rateLayout, true);
    if (engine::ui::UiParticles* particles = m_likeParticles.get()) particles->Stop();
    StartStars();
}

// The counter is raised and saved before Answer, which closes the popup. Without game data the
// count is skipped, but the prompt still gets Positive.
void RatingPopup::OnYesRate() {
    const GameServices& services = GameServices::Current();
    if (GameDatas* datas = services.datas) {
        datas->SetRateboxShown(datas->rateboxShown() + 1);
        services.Save();
    }
    Answer(RatingPrompt::Button::Positive);
}

void RatingPopup::OnBackAction() {
    if (likePageShown()) {
        Answer(RatingPrompt::Button::Negative);
    } else if (ratePageShown()) {
        Answer(RatingPrompt::Button::Neutral);
    }
}

void RatingPopup::Answer(RatingPrompt::Button button) {
    if (RatingPrompt* asked = prompt.get()) asked->Answer(button);
    // The prompt is told first; if the popup is already inactive by the time it returns, it is not
    // closed a second time.
    if (object().activeSelf()) Close();
}

// Takes the direct children of the top layout that carry an Image, in child order, which sets the
// order of the animation. The list is empty when the layout is not set.
std::vector<engine::Object*> RatingPopup::Stars() const {
    std::vector<engine::Object*> stars;
    if (const engine::Object* top = m_topLayout.get()) {
        for (engine::Object* child : top->children()) {
            if (child->GetComponent<engine::ui::Image>() != nullptr) stars.push_back(child);
        }
    }
    return stars;
}

// Kills the old sequence first, so that two loops do not drive the same scales. Star i starts at i
// * 0.05 s, shrinks to 0 in 0.1 s and springs back over 1.5 s. With five stars the last starts at
// 0.2 s and ends at 1.8 s; the pause of 1 s makes a round of 2.8 s.
void RatingPopup::StartStars() {
    seq.Kill();
    seq = engine::Tweens::NewSequence(object());
    const std::vector<engine::Object*> stars = Stars();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Transform& star = stars[i]->transform();
        const float at = static_cast<float>(i) * 0.05f;
        seq.Insert(at, engine::Tweens::Scale(star, 0.0f, 0.1f));
        // The start is 0.1 s later, just when the shrink ends, so the two tweens of one star do
        // not overlap. The elastic ease swings past full size before it settles at 1.
        seq.Insert(at + 0.1f, engine::Tweens::Scale(star, 1.0f, 1.5f)
                                  .SetEase(engine::Ease::OutElastic, engine::EaseParams{.amplitude = 1.3f}));
    }
    seq.AppendInterval(1.0f);
    seq.SetLoops(-1);
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;
using UiLook::ButtonRole;
using UiLook::TextStyle;

constexpr glm::vec2 kWindowSize{1100.0f, 660.0f};
constexpr int kStarCount = 5;
constexpr float kStarSize = 120.0f;

/// Hearts of light around the question (canvas units at 100 per metre).
engine::ParticleSystemDef LikeSparkles() {
    engine::ParticleSystemDef def;
    def.duration = 1.0f;
    def.looping = true;
    // OnShow starts the sparkles and OnYesLike stops them, so they must not start by themselves.
    def.playOnAwake = false;
    def.lifetimeMin = 1.0f;
    def.lifetimeMax = 1.8f;
    def.speedMin = 1.0f;
    def.speedMax = 2.5f;
    def.startSize = 0.14f;
    def.startColor = Palette::kCoin;
    def.gravityModifier = -0.1f;
    // With lifetimes of 1.0 to 1.8 s, 24 per second keeps roughly 24 to 43 sparkles alive.
    def.rateOverTime = 24.0f;
    def.coneAngle = 180.0f;
    // Both ends are white, so the start colour keeps its hue and just the opacity falls, from 0.9
    // to 0.
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 0.9f}, {1, 1, 1, 0});
    return def;
}

/// One page: a heading, a line under it, and its two answers (no on the left, yes on the right).
Object& Page(Object& window, const std::string& name, const std::string& heading, const std::string& line,
             const std::string& no, const std::string& yes, PushButton*& noButton, PushButton*& yesButton) {
    Object& page = UiBuilder::Stretched(window, name);
    UiBuilder::Label(page, "Heading", heading, TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -235.0f},
                     {kWindowSize.x - 120.0f, 100.0f});
    UiBuilder::Label(page, "Line", line, TextStyle::Body, {0.5f, 1.0f}, {0.0f, -335.0f}, {kWindowSize.x - 160.0f, 90.0f});
    // The two buttons sit 500 units apart and are 420 wide, which leaves 80 between them.
    noButton = &UiBuilder::Button(page, name + "No", no, ButtonRole::Secondary, {0.5f, 0.0f}, {-250.0f, 60.0f},
                                  {420.0f, 140.0f});
    yesButton = &UiBuilder::Button(page, name + "Yes", yes, ButtonRole::Main, {0.5f, 0.0f}, {250.0f, 60.0f},
                                   {420.0f, 140.0f});
    return page;
}

}  // namespace

RatingPopup& RatingPopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "RatingPopup");
    root.SetActive(false);
    Object& window = UiBuilder::PopupFrame(root, "", kWindowSize);
    auto& popup = root.AddComponent<RatingPopup>();

    // Wide enough for five stars and the four gaps between them. The extra 40 in height makes 160:
    // the middle star, raised by 20, reaches 20 + 60 = 80 above the centre, exactly the upper
    // edge.
    Object& top = UiBuilder::Widget(window, "Stars", {0.5f, 1.0f}, {0.0f, -60.0f},
                                    {kStarCount * kStarSize + (kStarCount - 1) * UiLook::kSpacing, kStarSize + 40.0f});
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row: the offsets run from -2 to 2 steps of star size plus spacing, so star 2
        // lands on x = 0.
        const float x = (static_cast<float>(i) - 0.5f * (kStarCount - 1)) * (kStarSize + UiLook::kSpacing);
        // The middle star stands a little higher, as on a podium.
        const float y = i == kStarCount / 2 ? 20.0f : 0.0f;
        UiBuilder::Icon(top, "Star" + std::to_string(i), {0.5f, 0.5f}, {x, y}, glm::vec2(kStarSize), IconPainter::kStar,
                        Palette::kCoin);
    }
    popup.m_topLayout = top;

    // Both Page calls write to this pair, so the like page's buttons must be stored in the popup
    // before the rate page is built.
    PushButton* no = nullptr;
    PushButton* yes = nullptr;
    popup.m_likeLayout = Page(window, "Like", "DO YOU LIKE TARVO?", "Tell us how the climb feels.", "NOT REALLY",
                              "YES!", no, yes);
    popup.m_noLikeButton = *no;
    popup.m_yesLikeButton = *yes;
    // A child of the like page, so the sparkles leave the screen with it.
    Object& sparkles = UiBuilder::Widget(*popup.m_likeLayout, "LikeParticles", {0.5f, 1.0f}, {0.0f, -140.0f},
                                         glm::vec2(60.0f));
    popup.m_likeParticles = sparkles.AddComponent<engine::ui::UiParticles>(LikeSparkles());
    popup.m_rateLayout = Page(window, "Rate", "RATE US IN THE STORE?", "Five stars keep the hills coming.", "LATER",
                              "RATE NOW", no, yes);
    popup.m_noRateButton = *no;
    popup.m_yesRateButton = *yes;
    popup.m_rateLayout->SetActive(false);
    return popup;
}

}  // namespace Tarvo
