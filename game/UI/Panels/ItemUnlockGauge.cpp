/*
 * Fills a progress bar by one step for a win and celebrates when it comes full. Build makes the
 * widgets and wires the references, SetInstantInitValue stops whatever is running and works out
 * the start and target shares from the saved gift count, and AnimateGauge runs the routine that
 * moves between them and raises onAnimationFinishAction. The two shares are the state they have in
 * common, so SetInstantInitValue has to come before each AnimateGauge: a second run without it has
 * nothing left to fill and repeats the last result.
 */
#include "UI/Panels/ItemUnlockGauge.h"

#include <algorithm>
#include <memory>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "UI/IconPainter.h"
#include "UI/SpriteLibrary.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/math/Rounding.h"
#include "engine/platform/NumberFormat.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;
namespace Palette = UiLook::Palette;

constexpr float kGlowIn = 0.2f;
constexpr float kGlowOut = 0.5f;
constexpr float kPunch = 0.12f;
constexpr float kPunchDuration = 0.5f;
constexpr float kPunchElasticity = 0.3f;
/// Float steps of 1/n do not always add up to exactly 1.
constexpr float kFull = 1.0f - 1e-5f;

void SetActive(const std::vector<engine::Ref<Object>>& objects, bool active) {
    for (const auto& ref : objects) {
        if (Object* o = ref.get()) o->SetActive(active);
    }
}

/// Gold stars bursting from the full bar.
engine::ParticleSystemDef CompletionBurst() {
    engine::ParticleSystemDef def = RewardBursts::Starburst(Palette::kCoin, 0.28f, 240.0f, 1.5f);
    // Colour stays white while alpha falls from 1 to 0, so the stars fade out over their life.
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    return def;
}

}  // namespace

// With 4 steps, counts 1, 2, 3 and 4 give 0, 1, 2 and 3 full steps, and count 5 wraps to 0 for the
// next item.
int ItemUnlockGauge::StepsBefore(int levelGiftProgression, int steps) {
    if (steps <= 0) return 0;
    // A save that never counted a win (0) sits at the start, not one step short of full.
    const int m = (levelGiftProgression - 1) % steps;
    // The remainder keeps the sign of the dividend: a count of 0 gives -1 % 4 = -1, raised here to
    // 0.
    return std::max(m, 0);
}

std::string ItemUnlockGauge::PercentText(float progression) {
    // A share of 0.125 is 12.5 and reads "12%", while 0.375 is 37.5 and reads "38%".
    return std::to_string(engine::RoundHalfEvenToInt(progression * 100.0f)) + "%";
}

void ItemUnlockGauge::SetInstantInitValue(std::string_view previewSprite) {
    // A name the library does not have leaves the picture as it was, at first the gift icon from
    // Build.
    if (ui::Image* preview = m_perviewImg.get(); preview != nullptr && SpriteLibrary::Has(previewSprite)) {
        preview->sprite = SpriteLibrary::Get(previewSprite);
        preview->color = glm::vec4(1.0f);
        preview->preserveAspect = true;
    }
    // The old run ends before anything is reset; a fill still alive would write its own share and
    // bar width over the new ones. Stopping the routine also drops the event it had yet to raise.
    m_glow.Kill();
    m_fill.Kill();
    m_punch.Kill();
    if (m_running) StopRoutine(m_running);
    // A fade or punch killed midway leaves its last value behind, so the glow's alpha and the
    // scale are put back by hand.
    if (ui::Image* glow = m_innerGaugeRawImg.get()) glow->color.a = 0.0f;
    if (ui::RectTransform* parent = m_parentRectTfm.get()) parent->transform().SetLocalScale(glm::vec3(1.0f));
    SetActive(m_notCompleteGOArray, true);
    SetActive(m_completedGOArray, false);

    const GameServices& services = GameServices::Current();
    // At least one step, since the count is a divisor below; without a config the gauge takes 4.
    const int steps = services.config ? std::max(1, services.config->game.levelCountToUnlockBonus) : 4;
    const int gifts = services.datas ? services.datas->levelGiftProgression() : 0;
    const int before = StepsBefore(gifts, steps);
    m_gaugeInc = 1.0f / static_cast<float>(steps);
    // With 4 steps and a gift count of 3, two steps are full and the bar goes from 0.5 to 0.75;
    // with a count of 4 it goes from 0.75 to 1.
    m_currentProgression = m_gaugeInc * static_cast<float>(before);
    m_TargetProgression = m_gaugeInc * static_cast<float>(before + 1);
    SetProgression(m_currentProgression);
    if (ui::Text* text = m_completionPercentTxt.get()) {
        // The resting share is formatted for the culture without rounding it to a whole number
        // first; once the fill runs, PercentText writes the text.
        text->text = engine::NumberFormat(services.culture).FormatFloat(m_currentProgression * 100.0f) + "%";
    }
}

// Sets only the bar's width and leaves m_currentProgression to the caller. On a track of 400 units
// a share of 0.75 gives a bar 300 wide.
void ItemUnlockGauge::SetProgression(float progression) {
    if (ui::RectTransform* bar = m_gaugeRectTfm.get()) bar->sizeDelta.x = progression * m_trackWidth;
}

void ItemUnlockGauge::AnimateGauge() {
    // Two routines at once would both drive the bar and each raise the event.
    if (m_running) StopRoutine(m_running);
    m_running = StartRoutine(Animate());
}

engine::Routine ItemUnlockGauge::Animate() {
    if (ui::Image* glow = m_innerGaugeRawImg.get()) m_glow = ui::UiTweens::Fade(*glow, 1.0f, kGlowIn);
    m_fill.Kill();
    // The tween starts from m_currentProgression and writes each value back to it, so the field is
    // the live share and can be tested once the fill is over.
    m_fill = engine::Tweens::To(
                 object(), [this] { return m_currentProgression; },
                 [this](float v) {
                     m_currentProgression = v;
                     SetProgression(v);
                     if (ui::Text* text = m_completionPercentTxt.get()) text->text = PercentText(v);
                 },
                 m_TargetProgression, m_gaugeTimer)
                 .SetEase(engine::Ease::OutQuad);
    co_await engine::Wait{m_gaugeTimer};
    // The wait and the fill end in the same frame, but routines resume before tweens advance.
    m_fill.Kill(true);

    if (ui::Image* glow = m_innerGaugeRawImg.get()) m_glow = ui::UiTweens::Fade(*glow, 0.0f, kGlowOut);
    // The share just reached decides the ending: 0.75 stops here with false and the first title
    // still up, a full bar goes on to the celebration.
    if (m_currentProgression < kFull) {
        co_await engine::Wait{0.5f};
        onAnimationFinishAction.Raise(false);
        co_return;
    }
    co_await engine::Wait{0.2f};
    SetActive(m_notCompleteGOArray, false);
    SetActive(m_completedGOArray, true);
    if (ui::RectTransform* parent = m_parentRectTfm.get()) {
        m_punch = engine::Tweens::PunchScale(parent->transform(), glm::vec3(kPunch), kPunchDuration, 0,
                                             kPunchElasticity);
    }
    if (ui::UiParticles* burst = m_completePS.get()) {
        // Stopped before it is played, so the burst begins anew if an earlier one is still
        // running.
        burst->Stop(true);
        burst->Play();
    }
    GameServices::Current().Sound("Unlock Content");
    // Longer than the punch of kPunchDuration, so the scale is at rest again before listeners hear
    // that the item is won.
    co_await engine::Wait{1.0f};
    onAnimationFinishAction.Raise(true);
}

ItemUnlockGauge& ItemUnlockGauge::Build(Object& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    ui::Image& frame = UiBuilder::Panel(parent, "ItemUnlockGauge", anchor, position, size, Palette::kPanel);
    frame.raycastTarget = false;
    Object& root = frame.object();
    auto& gauge = root.AddComponent<ItemUnlockGauge>();
    gauge.m_parentRectTfm = UiBuilder::Rect(root);

    // The item to win, in a round frame at the left.
    const float iconSide = size.y - 2.0f * UiLook::kSpacing;
    ui::Image& well = UiBuilder::Icon(root, "PreviewFrame", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                      glm::vec2(iconSide), Palette::kPanelInset);
    well.cornerRadius = UiLook::kCornerRadius;
    gauge.m_perviewImg = UiBuilder::Icon(well.object(), "Preview", {0.5f, 0.5f}, {0.0f, 0.0f},
                                         glm::vec2(iconSide - 20.0f), IconPainter::kGift, Palette::kCoin);

    // The spacings cancel out, so this column starts at x = size.y. A gauge of 600 by 160 has it
    // at 160, with 440 units less one spacing for its width.
    const float left = 2.0f * UiLook::kSpacing + iconSide;
    const float width = size.x - left - UiLook::kSpacing;
    const float titleHeight = 0.42f * size.y;
    ui::Text& filling = UiBuilder::Label(root, "TitleFilling", "NEXT ITEM", UiLook::TextStyle::Heading,
                                         {0.0f, 1.0f}, {left, -12.0f}, {width, titleHeight});
    filling.alignment = engine::TextAlign::Left;
    ui::Text& complete = UiBuilder::Label(root, "TitleComplete", "ITEM UNLOCKED!", UiLook::TextStyle::Heading,
                                          {0.0f, 1.0f}, {left, -12.0f}, {width, titleHeight});
    complete.alignment = engine::TextAlign::Left;
    complete.color = Palette::kCoin;
    // Both titles stand in the same place, so just one list may be active at a time;
    // SetInstantInitValue makes the first choice and Animate swaps them on a full bar.
    gauge.m_notCompleteGOArray = {filling.object()};
    gauge.m_completedGOArray = {complete.object()};

    const float barHeight = 0.28f * size.y;
    const glm::vec2 barAt{left, UiLook::kSpacing};
    ui::Image& track = UiBuilder::Icon(root, "Track", {0.0f, 0.0f}, barAt, {width, barHeight}, Palette::kOutline);
    track.cornerRadius = 0.5f * barHeight;
    constexpr float kInset = 5.0f;
    // Starts with no width; SetProgression gives it one. The inset comes off the height twice and
    // off the corner radius once, which keeps the rim around the fill even.
    ui::Image& fill = UiBuilder::Icon(track.object(), "Fill", {0.0f, 0.5f}, {kInset, 0.0f},
                                      {0.0f, barHeight - 2.0f * kInset}, Palette::kSuccess);
    fill.cornerRadius = 0.5f * barHeight - kInset;
    fill.gradient = ui::GradientDirection::Vertical;
    fill.gradientColor = glm::vec4(0.62f, 0.95f, 0.55f, 1.0f);
    gauge.m_gaugeRectTfm = UiBuilder::Rect(fill.object());
    // The inset counts at both ends, so a full bar stops as far from the track's right edge as it
    // starts from the left.
    gauge.m_trackWidth = width - 2.0f * kInset;
    // A child of the fill, so it goes where the bar goes, and transparent until Animate fades it
    // in.
    ui::Image& glow = UiBuilder::Backdrop(fill.object(), "Glow", glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    glow.cornerRadius = fill.cornerRadius;
    glow.raycastTarget = false;
    gauge.m_innerGaugeRawImg = glow;
    ui::Text& percent = UiBuilder::Label(track.object(), "Percent", "0%", UiLook::TextStyle::Number);
    gauge.m_completionPercentTxt = percent;

    Object& burst = UiBuilder::Widget(root, "CompleteBurst", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(40.0f));
    gauge.m_completePS = burst.AddComponent<ui::UiParticles>(CompletionBurst());
    return gauge;
}

}  // namespace Tarvo
