/*
 * Shows the world ranking after a win, hands over to the bonus cards, and builds the widgets for
 * both steps. Build makes the inactive tree and wires the references; Awake connects the continue
 * button; OnShow unrolls the banner mask, sets the climb length, starts the leaderboard's showing
 * and, a second later, brings in the button. A press runs Continue, which saves the climb, rolls
 * the banner up, clears the rows and opens the next panel. Unroll and roll-up share m_banner, so
 * each kills the tween before it.
 */
#include "UI/Panels/LeaderboardPanel.h"

#include "Core/GameManager.h"
#include "UI/AUIManager.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/CustomLeaderboardUI.h"
#include "UI/Panels/Leaderboard.h"
#include "UI/Panels/LeaderboardProfile.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

constexpr float kUnrollDuration = 1.5f;
constexpr float kRollUpDuration = 1.0f;
constexpr float kContinueDelay = 1.0f;
constexpr float kContinueTextAlpha = 0.7f;

}  // namespace

void LeaderboardPanel::SetLeaderboardType() {
    // Must run before SetupBoard, as winPoint sets the length of the climb: in a tournament a
    // player ranked 31st climbs min(40, 30) = 30 rows and ends first.
    if (Leaderboard* board = m_leaderboard.get()) board->winPoint = GameManager::isInTournament() ? 40 : 20;
}

void LeaderboardPanel::Awake() {
    AUIPanel::Awake();
    if (PushButton* button = m_continueButton.get()) Listen(button->onClick, [this] { OnContinue(); });
}

void LeaderboardPanel::OnShow() {
    m_leaving = false;
    engine::ui::RectTransform* mask = m_bannerMask.get();
    engine::ui::RectTransform* board = m_board.get();
    // Applied before the unroll's target is read below: the board can grow on a tall screen, and
    // the mask has to open to the grown height.
    if (CustomLeaderboardUI* tall = m_customLeaderboardUI.get()) tall->Apply();
    if (mask != nullptr && board != nullptr) {
        m_banner.Kill();
        // The mask is shut at once so that the tween opens it from 0; it is given the mask's own
        // width, so the height alone changes.
        mask->sizeDelta.y = 0.0f;
        m_banner = engine::ui::UiTweens::Size(*mask, {mask->sizeDelta.x, board->sizeDelta.y}, kUnrollDuration)
                       .SetEase(engine::Ease::OutQuad);
    }
    if (PushButton* button = m_continueButton.get()) button->object().SetActive(false);
    if (engine::ui::Text* text = m_continueText.get()) text->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    SetLeaderboardType();
    BlockClicks(false);
    if (Leaderboard* leaderboard = m_leaderboard.get()) leaderboard->SetupBoard();
    StartRoutine(ShowContinue());
}

void LeaderboardPanel::OnHide() {
    // However the panel goes, the showing's climb is kept.
    if (Leaderboard* leaderboard = m_leaderboard.get()) leaderboard->CommitRank();
    m_banner.Kill();
    m_continueFade.Kill();
}

engine::Routine LeaderboardPanel::ShowContinue() {
    // The button comes 1 s into the 1.5 s unroll. Its label, left at alpha 0 by OnShow, then takes
    // another second to reach 0.7.
    co_await engine::Wait{kContinueDelay};
    if (PushButton* button = m_continueButton.get()) button->object().SetActive(true);
    if (engine::ui::Text* text = m_continueText.get()) {
        m_continueFade = engine::ui::UiTweens::Fade(*text, kContinueTextAlpha, 1.0f).SetEase(engine::Ease::Linear);
    }
}

void LeaderboardPanel::OnContinue() {
    // A second press would start a second Continue, clearing the rows and opening the next panel
    // twice. The flag holds until the next OnShow.
    if (m_leaving) return;
    m_leaving = true;
    StartRoutine(Continue());
}

engine::Routine LeaderboardPanel::Continue() {
    BlockClicks(true);
    // Leaving before the climb still climbs: the saved rank is the showing's, not the one it started from.
    if (Leaderboard* leaderboard = m_leaderboard.get()) leaderboard->CommitRank();
    if (engine::ui::RectTransform* mask = m_bannerMask.get()) {
        // The roll-up starts from the height the mask has now, so a press at 1.2 s folds a
        // half-open banner from where it stands. With the unroll still alive, two tweens would
        // drive the same size.
        m_banner.Kill();
        m_banner = engine::ui::UiTweens::Size(*mask, {mask->sizeDelta.x, 0.0f}, kRollUpDuration)
                       .SetEase(engine::Ease::OutQuad);
    }
    // Half a second longer than the roll-up, so the rows are cleared when the banner has already
    // closed over them.
    co_await engine::Wait{1.5f};
    if (PushButton* button = m_continueButton.get()) button->object().SetActive(false);
    if (Leaderboard* leaderboard = m_leaderboard.get()) {
        // Routines stop first: a showing still under way would go on working with rows that the
        // restart destroys.
        leaderboard->StopAllRoutines();
        leaderboard->RestartLeaderBoard();
    }
    if (AUIManager* manager = UIManager.get()) {
        // The bonus cards have to be the current panel before the current panel is made the root.
        manager->OpenPanel<BonusCardsPanel>();
        manager->SetCurrentPanelAsRoot();
    }
}

void LeaderboardPanel::BlockClicks(bool block) { SetActive(m_blockClick, block); }

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;
using UiLook::TextStyle;

constexpr glm::vec2 kBoardSize{960.0f, 820.0f};
constexpr float kTitleHeight = 130.0f;
constexpr float kRowWidth = 820.0f;

enum class RowKind { Rival, Empty, Player };

/// Sparks over the player's row as its score counts (canvas units at 100 per metre).
engine::ParticleSystemDef Sparks(float rate, float duration, bool looping) {
    engine::ParticleSystemDef def;
    def.duration = duration;
    def.looping = looping;
    // Building a row or the view must not set off sparks; the emitter waits for an explicit start.
    def.playOnAwake = false;
    def.lifetimeMin = 0.4f;
    def.lifetimeMax = 0.9f;
    def.speedMin = 2.5f;
    def.speedMax = 6.5f;
    def.startSize = 0.16f;
    def.startColor = Palette::kCoin;
    def.gravityModifier = 0.5f;
    def.rateOverTime = rate;
    def.coneAngle = 180.0f;
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    return def;
}

engine::ui::Text& RowLabel(Object& row, const std::string& name, TextStyle style, glm::vec2 anchor, glm::vec2 at,
                           float width, engine::TextAlign align) {
    engine::ui::Text& text = UiBuilder::Label(row, name, "", style, anchor, at, {width, 64.0f});
    text.alignment = align;
    return text;
}

LeaderboardProfile& Row(Object& column, RowKind kind, float height) {
    const std::string name = kind == RowKind::Player ? "PlayerRow" : kind == RowKind::Empty ? "EmptyRow" : "Row";
    Object& row = UiBuilder::Widget(column, name, {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowWidth, height});
    // With the pivot in the middle, a row's position is that of its centre, and scaling it grows
    // it evenly to all sides.
    UiBuilder::Rect(row).pivot = {0.5f, 0.5f};
    auto& profile = row.AddComponent<LeaderboardProfile>();
    // The placeholder returns early with its text and flag references unset; LeaderboardProfile
    // skips unset references when it writes.
    if (kind == RowKind::Empty) {
        // The gap the player's row leaves, or the place it is heading for.
        auto& gap = UiBuilder::Icon(row, "Gap", {0.5f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, height}, Palette::kPanelInset);
        gap.color.a = 0.45f;
        gap.cornerRadius = 20.0f;
        return profile;
    }
    const bool player = kind == RowKind::Player;
    engine::ui::Image& back = UiBuilder::Panel(row, "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, height},
                                               player ? Palette::kAccent : Palette::kPanelInset);
    back.cornerRadius = 20.0f;
    back.raycastTarget = false;
    if (!player) back.shadowColor.a = 0.0f;
    // The fields run left to right across the 820 units: the rank ends at 28 + 230 = 258, the flag
    // spans 270 to 354, the name starts at 376, and the score is set from the right edge.
    profile.m_rankText = RowLabel(row, "Rank", TextStyle::Number, {0.0f, 0.5f}, {28.0f, 0.0f}, 230.0f,
                                  engine::TextAlign::Left);
    profile.m_flagImage = UiBuilder::Icon(row, "Flag", {0.0f, 0.5f}, {270.0f, 0.0f}, {84.0f, 56.0f}, Palette::kTextDim);
    profile.m_nameText = RowLabel(row, "Name", TextStyle::Body, {0.0f, 0.5f}, {376.0f, 0.0f}, 280.0f,
                                  engine::TextAlign::Left);
    profile.m_scoreText = RowLabel(row, "Score", TextStyle::Number, {1.0f, 0.5f}, {-28.0f, 0.0f}, 150.0f,
                                   engine::TextAlign::Right);
    if (player) {
        profile.m_nameText->outlineWidth = UiLook::kOutlineWidth;
        profile.m_nameText->outlineColor = Palette::kOutline;
        profile.m_scoreText->color = Palette::kCoin;
        Object& sparks = UiBuilder::Widget(row, "ScoreSparks", {1.0f, 0.5f}, {-100.0f, 0.0f}, glm::vec2(40.0f));
        profile.m_scoreParticles = sparks.AddComponent<engine::ui::UiParticles>(Sparks(90.0f, 0.5f, true));
    } else {
        profile.m_rankText->color = Palette::kTextDim;
    }
    return profile;
}

Leaderboard& BuildBoard(LeaderboardPanel& panel, Object& safe) {
    Object& mask = UiBuilder::Widget(safe, "Banner", {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing}, kBoardSize);
    mask.AddComponent<engine::ui::Mask>().showMaskGraphic = false;
    panel.m_bannerMask = UiBuilder::Rect(mask);
    // Hung from the mask's top edge, so the growing mask uncovers the board from the title
    // downwards while the board itself stays still.
    engine::ui::Image& boardImage = UiBuilder::Panel(mask, "Board", {0.5f, 1.0f}, {0.0f, 0.0f}, kBoardSize);
    Object& board = boardImage.object();
    panel.m_board = UiBuilder::Rect(board);
    panel.m_customLeaderboardUI = board.AddComponent<CustomLeaderboardUI>();
    UiBuilder::Label(board, "Title", "WORLD RANKING", TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -20.0f},
                     {kBoardSize.x - 80.0f, kTitleHeight - 30.0f});

    // The rows scroll inside the view, under the title; the board's growth on tall screens shows more of them.
    Object& view = UiBuilder::Stretched(board, "View");
    auto& viewRect = UiBuilder::Rect(view);
    viewRect.sizeDelta = {-2.0f * UiLook::kSpacing, -(kTitleHeight + UiLook::kSpacing)};
    // Shrinking by title plus spacing and shifting by half their difference puts the view's top
    // edge kTitleHeight below the board's top and its bottom edge kSpacing above the board's
    // bottom, whatever the board's height.
    viewRect.anchoredPosition = {0.0f, -0.5f * (kTitleHeight - UiLook::kSpacing)};
    view.AddComponent<engine::ui::Mask>().showMaskGraphic = false;

    auto& leaderboard = view.AddComponent<Leaderboard>();
    // The column and the floating layer must be placed alike, or the player's row would jump when
    // it moves between them. Their height is 0 because the rows carry their own size and hang from
    // the top pivot.
    const auto hung = [&view](const std::string& name) -> engine::ui::RectTransform& {
        Object& o = UiBuilder::Widget(view, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, 0.0f});
        auto& rect = UiBuilder::Rect(o);
        rect.pivot = {0.5f, 1.0f};
        return rect;
    };
    leaderboard.m_column = hung("Column");
    leaderboard.m_floatingLayer = hung("Floating");
    Object& burst = UiBuilder::Widget(view, "ScoreBurst", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(60.0f));
    // 400 sparks a second for 0.25 s make one burst of about 100; the player's row loops at 90 a
    // second instead, until stopped.
    leaderboard.m_scoreBurst = burst.AddComponent<engine::ui::UiParticles>(Sparks(400.0f, 0.25f, false));
    const float height = leaderboard.m_rowHeight;
    // The height is captured by value because the templates outlive this function. A later change
    // of m_rowHeight alters the row pitch but not the rows these templates build.
    leaderboard.m_profileTemplate = [height](Object& column) -> LeaderboardProfile& {
        return Row(column, RowKind::Rival, height);
    };
    leaderboard.m_emptyProfileTemplate = [height](Object& column) -> LeaderboardProfile& {
        return Row(column, RowKind::Empty, height);
    };
    leaderboard.m_playerProfileTemplate = [height](Object& column) -> LeaderboardProfile& {
        return Row(column, RowKind::Player, height);
    };
    return leaderboard;
}

}  // namespace

LeaderboardPanel& LeaderboardPanel::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "LeaderboardPanel");
    // Inactive before the component is added: Awake skips a missing button silently, and
    // m_continueButton is wired only further down.
    root.SetActive(false);
    auto& panel = root.AddComponent<LeaderboardPanel>();
    // The finished race shows through, dimmed.
    UiBuilder::Backdrop(root, "Dim", glm::vec4(Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b, 0.7f));
    Object& safe = UiBuilder::SafeArea(root);
    panel.m_leaderboard = BuildBoard(panel, safe);
    PushButton& next = UiBuilder::Button(safe, "RankingContinueButton", "CONTINUE", UiLook::ButtonRole::Main, {1.0f, 0.0f},
                                         {-UiLook::kMargin, UiLook::kMargin}, {400.0f, 140.0f});
    panel.m_continueButton = next;
    panel.m_continueText = next.m_texts.front();
    // Added last and under the root, not the safe area, so that it lies over the button and covers
    // the whole screen.
    panel.m_blockClick = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    panel.m_blockClick->SetActive(false);
    return panel;
}

}  // namespace Tarvo
