/*
 * Builds the race's HUD and keeps it in step with the race. Build makes the widgets and fills the
 * panel's references, Awake notes the resting positions and subscribes to the game's and the
 * level's events, and OnShow resets everything for a new race. From then on the events move the
 * markers, count the money and fade the top bar, until the level's end opens a result panel or
 * popup. `m_levelIsFinished` ties these together: the level's end and leaving for the menu set it,
 * which disables the back button and ends the touch hint, and a showing or a retry clears it.
 */
#include "UI/Panels/GamePanel.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/WinPanel.h"
#include "UI/Popups/LosePopup.h"
#include "UI/Popups/WinPopup.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;
namespace Palette = UiLook::Palette;

constexpr float kBarWidth = 820.0f;
constexpr float kBarHeight = 22.0f;
constexpr glm::vec2 kMarkerSize{54.0f, 54.0f};
constexpr glm::vec2 kCheckpointSize{16.0f, 34.0f};
constexpr glm::vec2 kCrownSize{52.0f, 44.0f};
// The car picture overhangs its round marker and sits a little above its centre, on it like on a plinth.
constexpr glm::vec2 kCarPictureSize{92.0f, 92.0f};
constexpr float kCarPictureLift = 14.0f;
// Opponents race greyed and see-through; so do their pictures.
constexpr glm::vec4 kOpponentTint{0.78f, 0.78f, 0.8f, 0.9f};
constexpr float kTopBarHeight = 250.0f;
/// Levels of a world and the world's bonus slot, as the menu's world strip marks them.
constexpr int kLevelsPerWorld = 4;
// Compared with the remainder of the finished levels, so it counts from 0: slot 1 is the second
// level of a world.
constexpr int kBonusSlot = 1;


/// A HUD image never takes a touch: the race's touches drive.
ui::Image& Passive(ui::Image& image) {
    image.raycastTarget = false;
    return image;
}

/// Rounded ends and a dark rim, so the shape reads over light snow and dark lava alike: the image becomes the rim
/// and its colour moves to a fill inside it.
ui::Image& Outlined(ui::Image& image) {
    // `sizeDelta` is the real size only while the anchors meet in one point, so an image stretched
    // over its parent can't be passed here.
    const glm::vec2 size = UiBuilder::Rect(image.object()).sizeDelta;
    // Half of the shorter side: the 54 x 54 marker gets 27 and becomes a circle, the 820 x 22
    // track gets 11 and becomes a pill.
    image.cornerRadius = std::min(size.x, size.y) * 0.5f;
    Object& inner = UiBuilder::Stretched(image.object(), "Fill", UiLook::kOutlineWidth);
    // Puts the fill beneath any children the image already has; otherwise it would cover them.
    inner.SetAsFirstSibling();
    auto& fill = inner.AddComponent<ui::Image>();
    // The look has to be copied before the image's own colour and gradient are overwritten below.
    // Afterwards a new colour on the returned image changes only the rim.
    fill.color = image.color;
    fill.gradient = image.gradient;
    fill.gradientColor = image.gradientColor;
    // The inner corners are rounder by the rim's width, which keeps the rim equally thick around
    // them.
    fill.cornerRadius = image.cornerRadius - UiLook::kOutlineWidth;
    fill.raycastTarget = false;
    image.color = Palette::kOutline;
    image.gradient = ui::GradientDirection::None;
    return image;
}

ui::CanvasGroup& Group(Object& o, float alpha) {
    auto& group = o.AddComponent<ui::CanvasGroup>();
    group.alpha = alpha;
    group.blocksRaycasts = false;
    return group;
}

/// A round marker in `color` carrying a picture of the car (shown once the race names it) with a crown above it,
/// hidden until it leads.
ui::RectTransform& Marker(Object& bar, const std::string& name, glm::vec4 color, float y,
                          engine::Ref<ui::Image>& picture, engine::Ref<Object>& crown) {
    // The picture and the crown are children of the dot, so moving the returned rect carries them
    // along.
    ui::Image& dot = Outlined(Passive(UiBuilder::Panel(bar, name, {0.0f, 0.5f}, {0.0f, y}, kMarkerSize, color)));
    ui::Image& car = UiBuilder::Icon(dot.object(), "Car", {0.5f, 0.5f}, {0.0f, kCarPictureLift}, kCarPictureSize,
                                     glm::vec4(1.0f));
    car.preserveAspect = true;
    car.object().SetActive(false);
    picture = car;
    // The height above the marker's top edge includes the picture's lift: 44 * 0.8 + 14 = 49.2
    // units. The crown thus rises with the picture if the lift is changed.
    ui::Image& c = Passive(UiBuilder::Icon(dot.object(), "Crown", {0.5f, 1.0f}, {0.0f, kCrownSize.y * 0.8f + kCarPictureLift},
                                           kCrownSize, IconPainter::kCrown, Palette::kCoin));
    c.object().SetActive(false);
    crown = c.object();
    return UiBuilder::Rect(dot.object());
}

/// `image` shows the icon of `car`, tinted; nothing shows for a car without an icon.
void ShowCar(ui::Image* image, const UnlockableContentScriptable* car, glm::vec4 tint) {
    // An unknown car only hides the image; the old sprite and tint stay on it until the next car
    // with an icon replaces them.
    if (image == nullptr) return;
    const bool known = car != nullptr && SpriteLibrary::Has(car->icon);
    image->object().SetActive(known);
    if (!known) return;
    image->sprite = SpriteLibrary::Get(car->icon);
    image->color = tint;
}

void BuildProgressBar(GamePanel& panel, Object& top) {
    Object& bar = UiBuilder::Widget(top, "ProgressBar", {0.5f, 0.0f}, {0.0f, 50.0f}, {kBarWidth, kBarHeight});
    // The dark backing reads over light snow as well as over the bar's own track.
    ui::Image& backing = Passive(UiBuilder::Panel(bar, "BackBarBlack", {0.5f, 0.5f}, {0.0f, 8.0f},
                                                  {kBarWidth + 2.0f * kMarkerSize.x, kMarkerSize.y + 56.0f},
                                                  glm::vec4(0.0f, 0.0f, 0.0f, 0.45f)));
    backing.shadowColor = glm::vec4(0.0f);
    panel.m_backBarBlackGO = backing.object();
    ui::Image& track = Passive(UiBuilder::Icon(bar, "Track", {0.5f, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight},
                                               Palette::kPanelInset));
    Outlined(track);
    panel.m_progressionBarTFM = UiBuilder::Rect(bar);
    // The checkpoint marks get a parent of their own, since SetUpProgressBar destroys all its
    // children before it places new ones. Nothing lasting may be put in here.
    panel.m_checkpointsTFM = UiBuilder::Rect(UiBuilder::Stretched(bar, "Checkpoints"));
    // The flag's x is the far end of the track, and the panel reads it back from this rect to
    // place the markers and the checkpoints. Moving the flag therefore rescales the whole bar.
    ui::Image& flag = Passive(UiBuilder::Icon(bar, "FinishFlag", {0.0f, 0.5f}, {kBarWidth, 20.0f}, {44.0f, 64.0f},
                                              Palette::kText));
    Outlined(flag);
    panel.m_flagImagePos = UiBuilder::Rect(flag.object());
    // The opponent's marker is made first so that the player's is drawn over it when the two meet.
    panel.m_firstAIImagePos = Marker(bar, "OpponentMarker", Palette::kSecondary, GamePanel::kOpponentMarkerY,
                                     panel.m_firstAIPicture, panel.m_firstAICrownGO);
    panel.m_carImagePos = Marker(bar, "PlayerMarker", Palette::kAccent, GamePanel::kPlayerMarkerY, panel.m_carPicture,
                                 panel.m_carCrownGO);
}

void BuildCurrency(GamePanel& panel, Object& top) {
    Object& money = UiBuilder::Widget(top, "LevelCurrency", {1.0f, 1.0f}, {-UiLook::kMargin, -UiLook::kSpacing},
                                      {300.0f, 110.0f});
    panel.m_levelCurrencyGroup = Group(money, 0.0f);
    Passive(UiBuilder::Panel(money, "Pill", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 110.0f}, Palette::kPanelInset));
    ui::Image& icon = Passive(UiBuilder::Icon(money, "Icon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, {80.0f, 80.0f},
                                              IconPainter::kCoin, Palette::kCoin));
    panel.m_levelCurrencyIcon = UiBuilder::Rect(icon.object());
    ui::Text& text = UiBuilder::Label(money, "Count", "0", UiLook::TextStyle::Number, {1.0f, 0.5f},
                                      {-UiLook::kSpacing, 0.0f}, {170.0f, 90.0f});
    text.alignment = engine::TextAlign::Right;
    panel.m_levelCurrencyText = text;

    // Placed one spacing under the money pill: the top margin, the pill's 110 units and another
    // spacing. Both groups start at alpha 0 and are faded in by SetUpLevelCurrency.
    Object& bonus = UiBuilder::Widget(top, "BonusCurrency", {1.0f, 1.0f},
                                      {-UiLook::kMargin, -UiLook::kSpacing * 2.0f - 110.0f}, {300.0f, 80.0f});
    panel.m_bonusCurrencyGroup = Group(bonus, 0.0f);
    Passive(UiBuilder::Panel(bonus, "Pill", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f}, Palette::kAccent));
    Passive(UiBuilder::Icon(bonus, "Icon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, {64.0f, 64.0f}, IconPainter::kGift,
                            Palette::kCoin));
    UiBuilder::Label(bonus, "Label", "BONUS x2", UiLook::TextStyle::Heading, {1.0f, 0.5f}, {-UiLook::kSpacing, 0.0f},
                     {190.0f, 64.0f});
}

void BuildTouchHint(GamePanel& panel, Object& safe) {
    ui::Image& hint = Passive(UiBuilder::Panel(safe, "TouchHint", {0.5f, 0.0f}, {0.0f, 160.0f}, {640.0f, 130.0f},
                                               Palette::kPanel));
    Object& o = hint.object();
    panel.m_tutoUICanvasGroup = Group(o, 0.0f);
    UiBuilder::Label(o, "Text", "HOLD TO DRIVE", UiLook::TextStyle::Heading);
    // The hint starts both inactive and at alpha 0. TouchHint activates it, and from then on only
    // the alpha changes.
    o.SetActive(false);
    panel.m_tutoGO = o;
}

}  // namespace

// With a start at 10 and a finish at 110, a checkpoint at 35 gives 25 / 100 = 0.25. A finish at or
// behind the start would divide by zero or turn the bar round, so the answer is then just 1 past
// the start and 0 otherwise.
float GamePanel::CheckpointFraction(float checkpoint, float start, float finish) {
    const float span = finish - start;
    if (span <= 0.0f) return checkpoint > start ? 1.0f : 0.0f;
    return std::clamp((checkpoint - start) / span, 0.0f, 1.0f);
}

// The way is shortened by half a marker, so a full bar brings the marker's front to the flag and
// not its centre. With a base of 0, the flag at 820 and a width of 54, a fill of 1 gives 793 and
// 0.5 gives 396.5. The fill is not clamped here.
float GamePanel::MarkerX(float base, float flagX, float fill, float width) {
    return base + fill * (flagX - base - width * 0.5f);
}

// A negative opponent value stands for no opponent, so nobody leads. In a tie the player does.
std::optional<bool> GamePanel::PlayerLeads(float player, float ai) {
    if (ai < 0.0f) return std::nullopt;
    return player >= ai;
}

// True after 1, 5, 9 and so on finished levels, that is during levels 2, 6 and 10 as Title numbers
// them.
bool GamePanel::ShowsBonus(int totalLevelDoneCount, bool tournament) {
    return !tournament && totalLevelDoneCount % kLevelsPerWorld == kBonusSlot;
}

// A new player sees the hint at once, progress 1 to 3 waits for an idle spell first, and from 4 on
// there is no hint.
std::optional<float> GamePanel::HintFirstWait(int levelProgression) {
    if (levelProgression > 3) return std::nullopt;
    return levelProgression == 0 ? 0.0f : kHintIdle;
}

// Four finished levels give "LEVEL 5", and a tournament against "France" gives "FRANCE CUP". A
// tournament whose nation is not known falls back to the level number.
std::string GamePanel::Title(int totalLevelDoneCount, bool tournament, const std::string& nation) {
    if (!tournament || nation.empty()) return "LEVEL " + std::to_string(totalLevelDoneCount + 1);
    std::string upper = nation;
    // The characters go through `unsigned char` because `toupper` is undefined for negative
    // values, which a plain `char` can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper + " CUP";
}

GamePanel& GamePanel::Build(Object& view) {
    auto& panel = view.AddComponent<GamePanel>();
    Object& safe = UiBuilder::SafeArea(view);
    Object& top = UiBuilder::Stretched(safe, "TopBar");
    ui::RectTransform& topRect = UiBuilder::Rect(top);
    // Raising the lower anchor to the top edge turns the stretched object into a strip hung from
    // the top. The width of 0 then means as wide as the parent, and the height is the bar's own.
    topRect.anchorMin = {0.0f, 1.0f};
    topRect.pivot = {0.5f, 1.0f};
    topRect.sizeDelta = {0.0f, kTopBarHeight};
    panel.m_topContainer = topRect;
    panel.m_topCanvasGroup = top.AddComponent<ui::CanvasGroup>();
    panel.m_textLevel = UiBuilder::Label(top, "LevelText", "LEVEL 1", UiLook::TextStyle::Title, {0.5f, 1.0f},
                                         {0.0f, -UiLook::kSpacing}, {800.0f, 110.0f});
    panel.m_restartBtn = UiBuilder::Button(top, "RestartButton", "<", UiLook::ButtonRole::Secondary, {0.0f, 1.0f},
                                           {UiLook::kMargin, -UiLook::kSpacing}, UiLook::kIconButtonSize);
    BuildProgressBar(panel, top);
    BuildCurrency(panel, top);
    BuildTouchHint(panel, safe);
    // The curve goes up and comes back to 0, so a tween eased with it ends at the scale it started
    // from.
    panel.m_currencyBounceCurve = engine::Curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    return panel;
}

// Reads the references that Build fills, so it has to run after Build's wiring. The two positions
// are noted here because OnShow and the position updates move these rects, and later readings
// would not be the resting places.
void GamePanel::Awake() {
    AUIPanel::Awake();
    if (ui::RectTransform* player = m_carImagePos.get()) m_baseImageLocalPos = player->anchoredPosition;
    if (ui::RectTransform* top = m_topContainer.get()) m_topContainerYPos = top->anchoredPosition.y;
    Listen(GameManager::OnLevelEnd, [this](bool win) { OnLevelEnd(win); });
    Listen(Level::OnEndLevel, [this] { FadeTopBar(0.0f); });
    Listen(Level::OnUpdateCarPos, [this](float player, float ai) { UpdateCarPos(player, ai); });
    Listen(Level::OnCurrencyUpdate, [this](int amount) { UpdateCurrency(amount); });
    Listen(Level::onRetry, [this] { OnRetry(); });
    if (PushButton* back = m_restartBtn.get()) Listen(back->onClick, [this] { BackToMenu(); });
}

void GamePanel::OnShow() {
    // Must be cleared before the touch hint starts below, as the hint's routine ends when it finds
    // the flag set.
    m_levelIsFinished = false;
    if (AUIManager* manager = UIManager.get()) manager->HideTopCanvas<MoneyTopCanvas>();
    if (ui::Text* text = m_levelCurrencyText.get()) text->text = "0";
    if (ui::CanvasGroup* group = m_topCanvasGroup.get()) group->alpha = 1.0f;
    if (ui::RectTransform* top = m_topContainer.get()) {
        // The bar may still be raised or moving from the last level's end. The old tween is
        // stopped and the bar placed above its noted resting place, so repeated showings don't add
        // up.
        m_topTween.Kill();
        top->anchoredPosition.y = m_topContainerYPos + kTopBarRise;
        m_topTween = ui::UiTweens::AnchorPosY(*top, m_topContainerYPos, 0.6f).SetEase(engine::Ease::OutBack);
    }
    SetUpProgressBar();
    SetUpLevelCurrency();

    const GameServices& services = GameServices::Current();
    const bool tournament = GameManager::isInTournament();
    const int done = services.datas ? services.datas->totalLevelDoneCount() : 0;
    if (m_tutoGO) m_tutoGO->SetActive(false);
    if (const auto wait = HintFirstWait(services.datas ? services.datas->levelProgression() : 0)) {
        m_hint = StartRoutine(TouchHint(*wait));
    }
    std::string nation;
    if (tournament && services.datas && services.assets) {
        // The index is checked at both ends before use. When it points to no nation, the name
        // stays empty and Title shows the level number.
        const int index = services.datas->lastRndOpponentNationIndex();
        const auto& nations = services.assets->listNationInfos;
        if (index >= 0 && static_cast<std::size_t>(index) < nations.size()) {
            nation = nations[static_cast<std::size_t>(index)].name;
        }
    }
    if (ui::Text* title = m_textLevel.get()) title->text = Title(done, tournament, nation);
}

void GamePanel::FadeTopBar(float alpha) {
    if (ui::CanvasGroup* group = m_topCanvasGroup.get()) ui::UiTweens::Fade(*group, alpha, 0.3f);
}

void GamePanel::OnRetry() {
    // The race goes on: the back-to-menu button works again.
    m_levelIsFinished = false;
    FadeTopBar(1.0f);
}

void GamePanel::SetUpProgressBar() {
    SetActive(m_progressionBarTFM, true);
    ui::RectTransform* checkpoints = m_checkpointsTFM.get();
    if (checkpoints != nullptr) {
        for (Object* child : checkpoints->object().children()) child->Destroy();
    }
    const float base = m_baseImageLocalPos.x;
    const float flagX = m_flagImagePos ? m_flagImagePos->anchoredPosition.x : base;
    Level* level = GameManager::currentLevel();
    Vehicle* car = level ? level->vehicle() : nullptr;
    EndLevelTrigger* finish = level ? level->arrival.get() : nullptr;
    // The car's position at this moment counts as the start of the track, so the marks are right
    // only if this runs before the car has driven off. Distances are taken along x alone.
    if (checkpoints != nullptr && car != nullptr && finish != nullptr) {
        const float start = car->transform().position().x;
        const float end = finish->transform().position().x;
        int i = 0;
        for (const auto& ref : level->checkpointList) {
            const Checkpoint* checkpoint = ref.get();
            if (checkpoint == nullptr) continue;
            const float f = CheckpointFraction(checkpoint->transform().position().x, start, end);
            // Marks spread over the whole way from the base to the flag: a fraction of 0.25 lands
            // at 205 on a bar of 820.
            ui::Image& mark = Passive(UiBuilder::Icon(checkpoints->object(), "Checkpoint" + std::to_string(i++),
                                                      {0.0f, 0.5f}, {base + f * (flagX - base), kCheckpointY},
                                                      kCheckpointSize, Palette::kSuccess));
            Outlined(mark);
        }
    }
    if (ui::RectTransform* player = m_carImagePos.get()) player->anchoredPosition = {base, kPlayerMarkerY};
    ShowCar(m_carPicture.get(), car != nullptr ? car->carItem : nullptr, glm::vec4(1.0f));
    // Forgets the last race's car. Without this, ShowLeadingOpponent would take the same car for
    // already shown and leave the picture hidden.
    m_shownOpponentCar = nullptr;
    ShowCar(m_firstAIPicture.get(), nullptr, kOpponentTint);
    ShowLeadingOpponent();
    const GameConfig* config = GameServices::Current().config;
    // Opponents belong to tournaments and to players whose config turns them on elsewhere;
    // otherwise their marker and the dark backing stay hidden.
    const bool opponents = GameManager::isInTournament() || (config != nullptr && config->game.cohortFakeMulti != 0);
    if (m_backBarBlackGO) m_backBarBlackGO->SetActive(opponents);
    if (ui::RectTransform* ai = m_firstAIImagePos.get()) {
        ai->object().SetActive(opponents);
        ai->anchoredPosition = {base, kOpponentMarkerY};
    }
    // No crown until UpdateCarPos first hears of an opponent.
    if (m_carCrownGO) m_carCrownGO->SetActive(false);
    if (m_firstAICrownGO) m_firstAICrownGO->SetActive(false);
}

void GamePanel::SetUpLevelCurrency() {
    if (ui::Text* text = m_levelCurrencyText.get()) text->text = "0";
    ui::CanvasGroup* money = m_levelCurrencyGroup.get();
    ui::CanvasGroup* bonus = m_bonusCurrencyGroup.get();
    if (money) money->alpha = 0.0f;
    if (bonus) bonus->alpha = 0.0f;
    const GameServices& services = GameServices::Current();
    const bool withBonus =
        services.datas != nullptr && ShowsBonus(services.datas->totalLevelDoneCount(), GameManager::isInTournament());
    // The tween's setter keeps these references and checks them at every step, so a group that is
    // gone is skipped. Without a bonus the second one is empty and that group stays at alpha 0.
    engine::Ref<ui::CanvasGroup> moneyRef = money;
    engine::Ref<ui::CanvasGroup> bonusRef = withBonus ? bonus : nullptr;
    m_currencyTween.Kill();
    // Getter and setter share this value, and as each holds a pointer to it, it lives on after
    // this method returns.
    auto value = std::make_shared<float>(0.0f);
    m_currencyTween = engine::Tweens::To(
                          object(), [value] { return *value; },
                          [value, moneyRef, bonusRef](float a) {
                              *value = a;
                              if (moneyRef) moneyRef->alpha = a;
                              if (bonusRef) bonusRef->alpha = a;
                          },
                          1.0f, 0.5f)
                          .SetEase(engine::Ease::OutSine);
    if (AUIManager* manager = UIManager.get()) manager->HideTopCanvas<MoneyTopCanvas>();
}

void GamePanel::UpdateCarPos(float playerFill, float aiFill) {
    const float base = m_baseImageLocalPos.x;
    const float flagX = m_flagImagePos ? m_flagImagePos->anchoredPosition.x : base;
    if (ui::RectTransform* player = m_carImagePos.get()) {
        player->anchoredPosition = {MarkerX(base, flagX, playerFill, player->sizeDelta.x), kPlayerMarkerY};
    }
    const std::optional<bool> playerLeads = PlayerLeads(playerFill, aiFill);
    // Without an opponent only the player's marker moves; the crowns and the opponent's marker
    // stay as they were.
    if (!playerLeads) return;
    if (m_firstAICrownGO) m_firstAICrownGO->SetActive(!*playerLeads);
    if (m_carCrownGO) m_carCrownGO->SetActive(*playerLeads);
    if (ui::RectTransform* ai = m_firstAIImagePos.get()) {
        ai->anchoredPosition = {MarkerX(base, flagX, aiFill, ai->sizeDelta.x), kOpponentMarkerY};
    }
    ShowLeadingOpponent();
}

void GamePanel::ShowLeadingOpponent() {
    const Level* level = GameManager::currentLevel();
    if (level == nullptr) return;
    // The level keeps its cars in race order, the leader last: the opponent the bar's marker follows.
    const Vehicle* leader = nullptr;
    // The search runs from the leader backwards and skips the player. With the cars ordered X, Y,
    // player it passes the player and settles on Y.
    for (auto it = level->cars.rbegin(); it != level->cars.rend() && leader == nullptr; ++it) {
        if (const Vehicle* car = it->get(); car != nullptr && car->isOpponent()) leader = car;
    }
    const UnlockableContentScriptable* item = leader != nullptr ? leader->carItem : nullptr;
    // This runs on each position update, so the picture is touched only when another car takes
    // over. An opponent without a car item leaves the last picture in place.
    if (item == nullptr || item == m_shownOpponentCar) return;
    m_shownOpponentCar = item;
    ShowCar(m_firstAIPicture.get(), item, kOpponentTint);
}

void GamePanel::UpdateCurrency(int amount) {
    if (ui::Text* text = m_levelCurrencyText.get()) text->text = std::to_string(amount);
    ui::RectTransform* icon = m_levelCurrencyIcon.get();
    if (icon == nullptr) return;
    m_iconTween.Kill();
    // A bounce cut off halfway leaves the icon enlarged, and the curve would return it to that
    // size. Starting from 1 keeps quick pickups from making it grow step by step.
    icon->transform().SetLocalScale(glm::vec3(1.0f));
    m_iconTween = engine::Tweens::Scale(icon->transform(), 1.25f, 0.2f).SetEase(m_currencyBounceCurve);
}

void GamePanel::BackToMenu() {
    if (m_levelIsFinished) return;
    // Leaving twice while the screen goes dark would swap the level twice.
    m_levelIsFinished = true;
    if (GameManager* game = GameManager::Instance()) game->StopOnGoingLevel();
    AUIManager* manager = UIManager.get();
    MainSceneManager* scene = manager ? manager->sceneManager.get() : nullptr;
    if (scene == nullptr) return;
    // The level is stopped at once, but the return home waits for the fade. The callback captures
    // nothing and looks the manager up when it runs, so it doesn't depend on this panel still
    // being there.
    scene->ToMenuBehindFade([] {
        if (GameManager* game = GameManager::Instance()) game->BackToHome();
    });
}

void GamePanel::OnLevelEnd(bool win) {
    // The event also reaches a panel that is not on screen, which must not open a result.
    if (!object().activeInHierarchy()) return;
    m_levelIsFinished = true;
    AUIManager* manager = UIManager.get();
    if (manager == nullptr) return;
    const GameConfig* config = GameServices::Current().config;
    // With this config value set, a win slides the top bar out first and opens the win panel when
    // the slide is done. Without a top bar there is nothing to wait for, so the panel opens
    // directly.
    if (win && config != nullptr && config->game.cohortNewWinPanel != 0) {
        ui::RectTransform* top = m_topContainer.get();
        if (top == nullptr) {
            manager->OpenPanel<WinPanel>();
            return;
        }
        m_topTween.Kill();
        // Held as a reference and checked on completion, because the manager may be gone by the
        // time the tween ends.
        engine::Ref<AUIManager> ref = manager;
        m_topTween = ui::UiTweens::AnchorPosY(*top, top->anchoredPosition.y + kTopBarRise, 0.3f)
                         .SetEase(engine::Ease::OutBack)
                         .OnComplete([ref] {
                             if (ref) ref->OpenPanel<WinPanel>();
                         });
        return;
    }
    // The lose popup leads on by itself: back into the race, to the garage or to the menu.
    if (!win) {
        manager->OpenPopup<LosePopup>();
        return;
    }
    AClosablePopup* result = manager->OpenPopup<WinPopup>();
    engine::Ref<AUIManager> ref = manager;
    if (result != nullptr) {
        // The popup decides when the player moves on: only closing it leads to the menu with the
        // next level.
        result->onClosed = [ref] {
            if (MainSceneManager* scene = ref ? ref->sceneManager.get() : nullptr) scene->ToMenuWithNextLevel();
        };
    }
}

bool GamePanel::Touched() const { return engine::TouchInput::Of(scene()).touchCount() > 0; }

void GamePanel::FadeHint(float alpha, float duration) {
    ui::CanvasGroup* group = m_tutoUICanvasGroup.get();
    if (group == nullptr) return;
    // A fade-in and a fade-out would otherwise pull at the same alpha. The new fade starts from
    // wherever the old one stopped.
    m_canvasTweenAlpha.Kill();
    m_canvasTweenAlpha = ui::UiTweens::Fade(*group, alpha, duration);
}

// Loops through waiting, showing the hint until a touch, and hiding it again. A first wait of 0
// skips the countdown, so the hint appears at once.
engine::Routine GamePanel::TouchHint(float firstWait) {
    if (m_tutoGO) m_tutoGO->SetActive(true);
    float t = firstWait;
    while (true) {
        while (t > 0.0f) {
            // Any touch starts the countdown over, so the hint comes back only after kHintIdle
            // seconds without one.
            if (Touched()) t = kHintIdle;
            t -= engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        FadeHint(1.0f, 0.5f);
        while (!Touched() && !m_levelIsFinished) co_await engine::NextFrame{};
        t = kHintIdle;
        FadeHint(0.0f, 0.3f);
        // The flag is looked at only here and while the hint is showing. If the level ends during
        // the countdown, the countdown still runs out; the fade-in is then replaced by the
        // fade-out in the same frame, and the routine ends unless a retry has cleared the flag.
        if (m_levelIsFinished) co_return;
    }
}

}  // namespace Tarvo
