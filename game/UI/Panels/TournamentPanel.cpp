/*
 * Runs the tournament page from the saved opponent index and cooldown time, and builds its
 * widgets. Showing the page resets the fades, reads the cooldown and refreshes the counter, the
 * territories and the menu. A negative index means no opponent, and the refresh then draws one if
 * the cooldown is over; otherwise Update waits for the end and refreshes again. Skipping or
 * redrawing changes the save first and then refreshes the menu from it. One full-screen object
 * blocks clicks during status reveals, videos and the move to the fight, so each path that raises
 * it needs a matching release.
 */
#include "UI/Panels/TournamentPanel.h"

#include <algorithm>
#include <cstdio>

#include "Core/ApplicationManager.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/Map/FederationTerritory.h"
#include "UI/Map/WorldMap.h"
#include "UI/Panels/TournamentStartPanel.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

/// Seconds between two territories' statuses as the page fills in.
constexpr float kStatusStep = 0.05f;
/// The prize's spacing between the coins and the item's picture, canvas units.
constexpr float kItemSpacing = 50.0f;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// An empty reference is ignored, so a panel built without one of its buttons still refreshes. The
// button's whole object is switched, so its icon and caption go with it.
template <class T>
void SetButtonActive(const engine::Ref<T>& button, bool active) {
    if (T* b = button.get()) b->object().SetActive(active);
}

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
    if (engine::ui::CanvasGroup* g = group.get()) g->alpha = alpha;
}

}  // namespace

// A nation already beaten pays a flat amount, whatever the size of the list. Otherwise the list's
// size sets the bonus: with a base of 100, an increase of 20 and three nations beaten, a new one
// pays 100 + 3 * 20 = 160.
int TournamentPanel::PrizeCoins(const GameSettings& game, const std::vector<int>& defeated, int nation) {
    if (Contains(defeated, nation)) return game.gemDoneTournamentReward;
    return game.gemTournamentReward + static_cast<int>(defeated.size()) * game.gemTournamentRewardIncrease;
}

// The subtraction wraps in unsigned arithmetic and the cast brings the sign back: opening at 100
// with the clock at 160 gives 4294967236, read as -60. The result holds while the two times are
// less than 2^31 seconds apart.
std::int32_t TournamentPanel::CooldownLeft(std::uint32_t opensAt, std::uint32_t now) {
    return static_cast<std::int32_t>(opensAt - now);
}

// Negative input is raised to 0 and shows 00:00:00. Whole days drop out of the hours: 90061
// seconds is 25 h 1 min 1 s and reads 01:01:01. Each field has two digits, so the text takes 9 of
// the 16 bytes with its terminator.
std::string TournamentPanel::CooldownText(std::int32_t seconds) {
    const std::int32_t s = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return text;
}

// Draws again until the result differs from the current nation, which leaves the others equally
// likely. A current of -1 matches no draw, so the first one stands.
int TournamentPanel::DrawOpponent(engine::Random& random, int nationCount, int current) {
    if (nationCount <= 0) return -1;
    // With a single nation the loop below could never leave a current of 0, so the answer is fixed
    // here.
    if (nationCount == 1) return 0;
    int drawn = current;
    while (drawn == current) drawn = random.Range(0, nationCount);
    return drawn;
}

// A lottery: each nation holds one ticket and an unbeaten one holds two. With three nations,
// nation 1 beaten and nation 0 current, the tickets are 0, 0, 1, 2, 2; draws of 0 are thrown back,
// so nation 2 comes up two times in three and nation 1 once.
int TournamentPanel::RedrawOpponent(engine::Random& random, int nationCount, const std::vector<int>& defeated,
                                    int current) {
    std::vector<int> tickets;
    for (int n = 0; n < nationCount; ++n) {
        tickets.push_back(n);
        if (!Contains(defeated, n)) tickets.push_back(n);
    }
    // The draw below ends only if some ticket names another nation. This also catches an empty
    // list, for which none_of is true, before its size is used as a range.
    if (std::none_of(tickets.begin(), tickets.end(), [current](int n) { return n != current; })) {
        engine::Log::Debug("Tournament redraw needs two nations");
        return current;
    }
    int drawn = current;
    while (drawn == current) drawn = tickets[static_cast<std::size_t>(random.Range(0, static_cast<int>(tickets.size())))];
    return drawn;
}

// The blocking object is itself the flag, so what the player can press and what this reports
// cannot drift apart.
bool TournamentPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

// Subscribes only to buttons whose references are already set, so Build's assignments must be in
// place before this runs. The home button has no handler here; Build hands it over as the panel's
// back button.
void TournamentPanel::Awake() {
    AUIPanel::Awake();
    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_RV_skipCooldownBtn, [this] { SkipCooldown(); });
    subscribe(m_RV_ChangeFederationBtn, [this] { OpenRedraw(); });
    subscribe(m_playBtn, [this] { Play(); });
}

void TournamentPanel::OnShow() {
    const GameServices& services = GameServices::Current();
    // The refresh methods called from here use the services without checking them again, so this
    // test has to come first.
    if (!services.filled()) return;
    // Fades are killed before the alphas are cleared, or one still running would write its own
    // alpha over the zero. The zero matters later: ShowOpponentInfo fades the card in only when it
    // finds it fully transparent.
    StopFades();
    for (const auto& group : {m_opponentFedCanvasGr, m_rewardCanvasGr, m_rewardCoinsCG}) SetAlpha(group, 0.0f);
    for (const auto& rect : {m_opponentFedRect, m_rewardRect, m_rewardMoneyContainer}) {
        if (engine::ui::RectTransform* r = rect.get()) r->anchoredPosition.x = 0.0f;
    }
    const GameDatas& datas = *services.datas;
    // The flag is rebuilt from the saved time at each showing. A difference of exactly 0 counts as
    // finished, as it does in Update.
    m_isCoolDownFinished = CooldownLeft(datas.tournamentCooldownRemainingTime(), services.Now()) <= 0;
    RefreshPage();
}

// Play raises the click block and does not lower it itself, so it is cleared here for the next
// showing.
void TournamentPanel::OnHide() {
    StopFades();
    BlockClicks(false);
}

void TournamentPanel::RefreshPage() {
    RefreshTop();
    // The previous pass is stopped first, so two of them never step through the territories
    // together, with the earlier one lifting the click block while the later is still running.
    StopRoutine(m_statuses);
    m_statuses = StartRoutine(RefreshStatuses());
    RefreshMenuState();
}

void TournamentPanel::RefreshTop() {
    const GameServices& services = GameServices::Current();
    const std::size_t beaten = services.datas->nationsDefeated().size();
    const std::size_t nations = services.assets->listNationInfos.size();
    // An empty catalogue would satisfy 0 >= 0, so the gold colour also asks for at least one
    // nation.
    const glm::vec4 color = nations > 0 && beaten >= nations ? kGold : glm::vec4(1.0f);
    if (engine::ui::Text* text = m_cupCounterTxt.get()) {
        text->text = std::to_string(beaten) + "/" + std::to_string(nations);
        text->color = color;
    }
    if (engine::ui::Image* cup = m_cupCounterImage.get()) cup->color = color;
}

// Reveals the territories one after another with clicks blocked. There is one wait before the loop
// and one after each entry, so ten nations take at least 11 * 0.05 = 0.55 s. The beaten list is
// fetched again at each step, since the routine is suspended in between and a held reference could
// go stale.
engine::Routine TournamentPanel::RefreshStatuses() {
    BlockClicks(true);
    co_await engine::Wait{kStatusStep};
    for (std::size_t i = 0; i < m_nations.size(); ++i) {
        if (FederationTerritory* territory = m_nations[i].get()) {
            territory->SetStatus(Contains(GameServices::Current().datas->nationsDefeated(), static_cast<int>(i)));
        }
        co_await engine::Wait{kStatusStep};
    }
    BlockClicks(false);
}

// Chooses between two layouts: skip button alone or hidden while there is no opponent, fight and
// redraw buttons once there is one. A saved opponent wins over the cooldown, which is looked at
// only when the index is negative.
void TournamentPanel::RefreshMenuState() {
    const int drawn = GameServices::Current().datas->lastRndOpponentNationIndex();
    if (drawn < 0) {
        SetButtonActive(m_playBtn, false);
        SetButtonActive(m_RV_ChangeFederationBtn, false);
        HideOpponentInfo();
        if (m_isCoolDownFinished) {
            SetButtonActive(m_RV_skipCooldownBtn, false);
            // Calls back into this method once the new index is stored, and that second pass takes
            // the branch for a drawn opponent. With no nations it returns without calling back, so
            // the two cannot loop.
            DrawNewOpponent();
        } else {
            SetButtonActive(m_RV_skipCooldownBtn, true);
        }
        return;
    }
    SetButtonActive(m_RV_skipCooldownBtn, false);
    SetButtonActive(m_playBtn, true);
    SetButtonActive(m_RV_ChangeFederationBtn, true);
    ShowOpponentInfo(drawn);
    if (drawn < static_cast<int>(m_nations.size())) {
        if (FederationTerritory* territory = m_nations[static_cast<std::size_t>(drawn)].get()) territory->SelectNation(true);
    }
}

// Reached only with a negative saved index, so no nation is excluded from the draw. The index is
// stored and saved before the refresh, because RefreshMenuState reads the opponent from the save
// data and would otherwise start another draw.
void TournamentPanel::DrawNewOpponent() {
    GameServices& services = GameServices::Current();
    GameDatas& datas = *services.datas;
    const int count = static_cast<int>(services.assets->listNationInfos.size());
    const int drawn = DrawOpponent(engine::Random::Global(), count, datas.lastRndOpponentNationIndex());
    if (drawn < 0) return;
    if (drawn < static_cast<int>(m_nations.size())) {
        if (FederationTerritory* territory = m_nations[static_cast<std::size_t>(drawn)].get()) territory->TickFromRandom();
    }
    datas.SetLastRndOpponentNationIndex(drawn);
    services.Save();
    BlockClicks(false);
    RefreshMenuState();
}

// Fills the card from the catalogue and the save, then brings it in. An index outside the
// catalogue leaves the card as it was, which protects against a saved index the current list no
// longer covers.
void TournamentPanel::ShowOpponentInfo(int nation) {
    const GameServices& services = GameServices::Current();
    const auto& nations = services.assets->listNationInfos;
    if (nation < 0 || nation >= static_cast<int>(nations.size())) return;
    const NationInfo& info = nations[static_cast<std::size_t>(nation)];
    const GameDatas& datas = *services.datas;
    if (engine::ui::Image* flag = m_opponentFedImage.get(); flag != nullptr && SpriteLibrary::Has(info.flagSprite)) {
        flag->sprite = SpriteLibrary::Get(info.flagSprite);
        // The icon is built with a dim tint as a placeholder; white shows the flag in its own
        // colours.
        flag->color = glm::vec4(1.0f);
    }
    if (engine::ui::Text* name = m_opponentNameTxt.get()) name->text = info.name;
    const UnlockableContentScriptable* item = services.assets->NationItem(info);
    // A nation without an item is treated like one whose item is already owned: only coins are
    // offered. The order of the test matters, since the item is dereferenced only when it is not
    // null, here and in the picture block below.
    const bool itemWon = item == nullptr || datas.IsContentUnlocked(*item);
    if (engine::ui::Image* picture = m_rewardImg.get()) {
        if (!itemWon && SpriteLibrary::Has(item->icon)) {
            picture->sprite = SpriteLibrary::Get(item->icon);
            picture->color = glm::vec4(1.0f);
        }
        // The picture's parent is the whole item cell, plate included. Hiding it together with the
        // zero spacing below lets the coins sit alone in the middle of the row.
        if (engine::Object* holder = picture->object().parent()) holder->SetActive(!itemWon);
    }
    if (auto* layout = m_horizontalLayoutGroup.get()) layout->spacing = itemWon ? 0.0f : kItemSpacing;
    if (engine::ui::Text* coins = m_coinsRewardText.get()) {
        coins->text = "+" + std::to_string(PrizeCoins(services.config->game, datas.nationsDefeated(), nation));
    }
    if (engine::ui::RectTransform* rect = m_opponentFedRect.get()) {
        // A punch killed midway leaves the card at whatever scale it had reached. Resetting to 1
        // before the next one keeps quick redraws from adding up to a lasting change of size.
        m_fedPunch.Kill();
        rect->object().transform().SetLocalScale(glm::vec3(1.0f));
        m_fedPunch = engine::Tweens::PunchScale(rect->object().transform(), glm::vec3(0.15f, 0.15f, 0.15f), 0.4f, 3, 0.3f);
    }
    engine::ui::CanvasGroup* group = m_opponentFedCanvasGr.get();
    // A card that is already visible, as after a redraw, just changes its content with the punch.
    // From zero, the card fades in over 0.4 s, then the reward and the coins from 0.5 s to 1 s.
    if (group == nullptr || group->alpha > 0.0f) return;
    m_fedAlphaTween = engine::ui::UiTweens::Fade(*group, 1.0f, 0.4f);
    if (engine::ui::CanvasGroup* reward = m_rewardCanvasGr.get())
        m_rewardFadeTween = engine::ui::UiTweens::Fade(*reward, 1.0f, 0.5f).SetDelay(0.5f);
    if (engine::ui::CanvasGroup* coins = m_rewardCoinsCG.get())
        m_rewardCoinsFadeTween = engine::ui::UiTweens::Fade(*coins, 1.0f, 0.5f).SetDelay(0.5f);
}

// The fades stop first for the same reason as in OnShow; with the alphas at zero, the next
// opponent gets the full entrance.
void TournamentPanel::HideOpponentInfo() {
    StopFades();
    for (const auto& group : {m_opponentFedCanvasGr, m_rewardCanvasGr, m_rewardCoinsCG}) SetAlpha(group, 0.0f);
}

void TournamentPanel::StopFades() {
    for (engine::Tween* tween : {&m_fedAlphaTween, &m_rewardFadeTween, &m_rewardCoinsFadeTween}) tween->Kill();
}

void TournamentPanel::Update() {
    const GameServices& services = GameServices::Current();
    if (!services.filled()) return;
    // The flag makes the end of the cooldown a single event: the frame that sees it sets the flag
    // and refreshes the page, and later frames go straight to the map.
    if (!m_isCoolDownFinished) {
        const std::int32_t left = CooldownLeft(services.datas->tournamentCooldownRemainingTime(), services.Now());
        if (left > 0) {
            if (PushButton* skip = m_RV_skipCooldownBtn.get()) skip->SetText(CooldownText(left));
        } else {
            m_isCoolDownFinished = true;
            RefreshPage();
        }
    }
    EaseMap(engine::Time::deltaTime());
}

// Moves the map towards the drawn nation's framing, or the neutral one without an opponent, by a
// share of the remaining gap each frame. The target is looked up anew every time, so a draw or
// redraw needs no call to start the movement.
void TournamentPanel::EaseMap(float frameTime) {
    engine::ui::RectTransform* map = m_worldMapRect.get();
    if (map == nullptr) return;
    const GameServices& services = GameServices::Current();
    const auto& nations = services.assets->listNationInfos;
    const int drawn = services.datas->lastRndOpponentNationIndex();
    glm::vec2 offset = m_noOppWorldMapZoomOffset;
    float zoom = m_noOppWorldMapZoomLvl;
    if (drawn >= 0 && drawn < static_cast<int>(nations.size())) {
        offset = nations[static_cast<std::size_t>(drawn)].zoomOffset;
        zoom = nations[static_cast<std::size_t>(drawn)].zoomLvl;
    }
    // At 60 frames a second the share is 4 / 60, about 0.067. From a quarter of a second upwards
    // it is held at 1, so a long frame lands on the target instead of passing it.
    const float k = std::clamp(frameTime * 4.0f, 0.0f, 1.0f);
    map->anchoredPosition += (offset - map->anchoredPosition) * k;
    engine::Transform& t = map->object().transform();
    t.SetLocalScale(t.localScale() + (glm::vec3(zoom) - t.localScale()) * k);
}

void TournamentPanel::SkipCooldown() {
    // Blocked before asking: a video that fails at once answers before the request returns.
    BlockClicks(true);
    const bool started = MainSceneManager::ShowRewardedVideo(
        [this](RewardedVideoEvent event) {
            // Released for any outcome, before the reward is checked, so a video closed early
            // leaves the page usable with the cooldown unchanged.
            BlockClicks(false);
            if (event != RewardedVideoEvent::Rewarded) return;
            GameServices& services = GameServices::Current();
            // The saved time is cleared as well as the flag, because OnShow works the flag out
            // from it. The refresh then finds no opponent and a finished cooldown, and draws one.
            services.datas->SetTournamentCooldownRemainingTime(0);
            services.Save();
            m_isCoolDownFinished = true;
            RefreshMenuState();
        },
        kSkipCooldownPlacement);
    if (!started) BlockClicks(false);
}

// Offers two ways to pay and gives the chooser one callback for each. Nothing is charged or
// redrawn until one of them runs.
void TournamentPanel::OpenRedraw() {
    WouldYouRatherPopup* chooser = UIManager ? UIManager->GetPopup<WouldYouRatherPopup>() : nullptr;
    if (chooser == nullptr) return;
    const auto watch = [this] {
        BlockClicks(true);
        const bool started = MainSceneManager::ShowRewardedVideo(
            [this](RewardedVideoEvent event) {
                // Clicks stay blocked until the new opponent is saved and shown, so Play cannot
                // start against the old one in between.
                if (event == RewardedVideoEvent::Rewarded) Redraw();
                BlockClicks(false);
            },
            kRerollPlacement);
        if (!started) BlockClicks(false);
    };
    const auto ticket = [this] {
        // The balance is read when the ticket is chosen, not when the chooser opens; without a
        // token the choice does nothing.
        if (GameServices::Current().datas->totalSkipItTokens() < 1) return;
        ApplicationManager::RemoveSkipTokens(1);
        Redraw();
        BlockClicks(false);
    };
    chooser->Init(watch, ticket, kRerollPlacement);
}

// The old territory is deselected before the index is overwritten, since that index is the only
// record of which one is highlighted. RefreshMenuState selects the new one, or the same one again
// when no other nation exists.
void TournamentPanel::Redraw() {
    GameServices& services = GameServices::Current();
    GameDatas& datas = *services.datas;
    const int current = datas.lastRndOpponentNationIndex();
    if (current >= 0 && current < static_cast<int>(m_nations.size())) {
        if (FederationTerritory* territory = m_nations[static_cast<std::size_t>(current)].get()) territory->SelectNation(false);
    }
    const int count = static_cast<int>(services.assets->listNationInfos.size());
    datas.SetLastRndOpponentNationIndex(RedrawOpponent(engine::Random::Global(), count, datas.nationsDefeated(), current));
    services.Save();
    RefreshMenuState();
}

// Nothing is blocked until the opponent, its level and the scene manager have all been found, so a
// failed start leaves the page usable.
void TournamentPanel::Play() {
    const GameServices& services = GameServices::Current();
    const int drawn = services.datas->lastRndOpponentNationIndex();
    const auto& nations = services.assets->listNationInfos;
    if (drawn < 0 || drawn >= static_cast<int>(nations.size())) return;
    // Copied so the level callback owns its text and does not depend on the catalogue when it runs
    // behind the fade.
    const std::string level = nations[static_cast<std::size_t>(drawn)].level;
    MainSceneManager* scene = UIManager ? UIManager->sceneManager.get() : nullptr;
    if (scene == nullptr) return;
    BlockClicks(true);
    // The screen clears once the nation's course has its car in place, so the camera is never seen moving.
    scene->ToPanelBehindFade(
        [this] {
            if (UIManager) UIManager->OpenPanel<TournamentStartPanel>();
        },
        [level] {
            if (GameManager* manager = GameManager::Instance()) manager->LoadLevel(level, -1);
        });
}

void TournamentPanel::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

}  // namespace Tarvo

namespace Tarvo {

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

/// The open sea round the map, deep at the bottom.
constexpr glm::vec4 kSeaDeep{0.09f, 0.30f, 0.55f, 1.0f};
constexpr glm::vec4 kSeaLight{0.22f, 0.55f, 0.80f, 1.0f};
// Also fixes where the fight and redraw buttons go, so a change of width moves them with the card.
constexpr glm::vec2 kCardSize{520.0f, 560.0f};
constexpr glm::vec2 kActionSize{440.0f, 140.0f};

void BuildTop(TournamentPanel& panel, Object& safe) {
    // Beside the back button, clear of the money overlay on the right.
    const float x = UiLook::kMargin + UiLook::kMinTouch + UiLook::kSpacing;
    Object& top = UiBuilder::Panel(safe, "TopContainer", {0.0f, 1.0f}, {x, -UiLook::kSpacing}, {340.0f, 120.0f}).object();
    panel.m_topContainer = UiBuilder::Rect(top);
    panel.m_cupCounterImage = UiBuilder::Icon(top, "CupIcon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, glm::vec2(90.0f),
                                              IconPainter::kCup, Palette::kCoin);
    panel.m_cupCounterTxt = UiBuilder::Label(top, "CupCounter", "0/0", UiLook::TextStyle::Number, {1.0f, 0.5f},
                                             {-UiLook::kSpacing, 0.0f}, {200.0f, 90.0f});
}

/// The drawn nation's card: its flag and name over the prize (coins, and the nation's item while it is locked).
void BuildOpponentCard(TournamentPanel& panel, Object& safe) {
    Object& card = UiBuilder::Widget(safe, "OpponentCard", {1.0f, 0.5f}, {-UiLook::kMargin, 0.0f}, kCardSize);
    panel.m_opponentFedRect = UiBuilder::Rect(card);
    panel.m_opponentFedCanvasGr = card.AddComponent<engine::ui::CanvasGroup>();
    UiBuilder::Panel(card, "Plate", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize).raycastTarget = false;
    UiBuilder::Label(card, "Caption", "YOUR RIVAL", UiLook::TextStyle::Caption, {0.5f, 1.0f}, {0.0f, -20.0f},
                     {kCardSize.x - 60.0f, 50.0f});
    panel.m_opponentNameTxt = UiBuilder::Label(card, "NationName", "", UiLook::TextStyle::Heading, {0.5f, 1.0f},
                                               {0.0f, -70.0f}, {kCardSize.x - 60.0f, 80.0f});
    panel.m_opponentFedImage = UiBuilder::Icon(card, "NationFlag", {0.5f, 1.0f}, {0.0f, -150.0f}, {300.0f, 190.0f},
                                               Palette::kTextDim);
    panel.m_opponentFedImage->preserveAspect = true;

    // A child of the card, so it moves and scales with it, but with its own canvas group so that
    // the prize can fade in later.
    Object& reward = UiBuilder::Widget(card, "Reward", {0.5f, 0.0f}, {0.0f, 30.0f}, {kCardSize.x - 60.0f, 180.0f});
    panel.m_rewardRect = UiBuilder::Rect(reward);
    panel.m_rewardCanvasGr = reward.AddComponent<engine::ui::CanvasGroup>();
    UiBuilder::Label(reward, "PrizeCaption", "PRIZE", UiLook::TextStyle::Caption, {0.5f, 1.0f}, {0.0f, 0.0f},
                     {kCardSize.x - 60.0f, 44.0f});
    Object& row = UiBuilder::Widget(reward, "PrizeRow", {0.5f, 0.0f}, {0.0f, 0.0f}, {kCardSize.x - 60.0f, 130.0f});
    // The row is 520 - 60 = 460 units wide. Both cells take 250 + 50 + 130 = 430 of it; with the
    // item cell hidden and no spacing, the coins' 250 are centred with 105 on each side.
    auto& layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.controlChildWidth = true;
    layout.childAlignment = {0.5f, 0.5f};
    layout.spacing = kItemSpacing;
    panel.m_horizontalLayoutGroup = layout;
    const auto cell = [&](const std::string& name, float width) -> Object& {
        Object& o = UiBuilder::Widget(row, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {width, 130.0f});
        // The layout group controls the children's widths, so each cell states its width as a
        // preferred size too.
        o.AddComponent<engine::ui::LayoutElement>().preferredSize = {width, 130.0f};
        return o;
    };
    Object& coins = cell("Coins", 250.0f);
    panel.m_rewardMoneyContainer = UiBuilder::Rect(coins);
    panel.m_rewardCoinsCG = coins.AddComponent<engine::ui::CanvasGroup>();
    UiBuilder::Icon(coins, "CoinIcon", {0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(84.0f), IconPainter::kCoin, Palette::kCoin);
    panel.m_coinsRewardText = UiBuilder::Label(coins, "CoinsReward", "+0", UiLook::TextStyle::Number, {1.0f, 0.5f},
                                               {0.0f, 0.0f}, {160.0f, 84.0f});
    Object& item = cell("Item", 130.0f);
    UiBuilder::Panel(item, "ItemPlate", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(130.0f), Palette::kPanelInset)
        .raycastTarget = false;
    // Must stay a direct child of the item cell: ShowOpponentInfo hides the picture's parent to
    // remove the whole cell.
    panel.m_rewardImg = UiBuilder::Icon(item, "ItemIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(112.0f),
                                        Palette::kTextDim);
    panel.m_rewardImg->preserveAspect = true;
}

void BuildButtons(TournamentPanel& panel, Object& safe) {
    panel.m_homeBtn = UiBuilder::BackButton(safe);
    panel.m_backButton = panel.m_homeBtn;
    const float margin = UiLook::kMargin;
    // The card is 520 wide and the button 440, so a further shift of 0.5 * 80 = 40 from the margin
    // centres it under the card.
    PushButton& play = UiBuilder::Button(safe, "PlayButton", "FIGHT!", UiLook::ButtonRole::Main, {1.0f, 0.0f},
                                         {-margin - 0.5f * (kCardSize.x - kActionSize.x), margin}, kActionSize);
    play.m_isBouncing = true;
    panel.m_playBtn = play;
    PushButton& redraw = UiBuilder::Button(safe, "RedrawButton", "NEW RIVAL", UiLook::ButtonRole::Secondary,
                                           {1.0f, 0.0f}, {-margin - kCardSize.x - UiLook::kSpacing, margin},
                                           {400.0f, kActionSize.y});
    UiBuilder::ButtonIcon(redraw, IconPainter::kRewardedVideo).object().AddComponent<RVTicketIconReplacer>();
    panel.m_RV_ChangeFederationBtn = redraw;
    // The text is a placeholder that Update replaces with the time left. The caption is a child of
    // the button, so it shows and hides with it.
    PushButton& skip = UiBuilder::Button(safe, "SkipCooldownButton", "00:00:00", UiLook::ButtonRole::Secondary,
                                         {0.5f, 0.0f}, {0.0f, margin}, {480.0f, kActionSize.y});
    skip.AdButton = true;
    UiBuilder::ButtonIcon(skip, IconPainter::kRewardedVideo);
    UiBuilder::Label(skip.object(), "Caption", "NEXT CUP IN", UiLook::TextStyle::Heading, {0.5f, 1.0f},
                     {0.0f, 70.0f}, {480.0f, 60.0f});
    panel.m_RV_skipCooldownBtn = skip;
}

}  // namespace

// Creates the layers from back to front: sea, map, controls, click block. The root is inactive
// from the start, and the references are filled before the panel is returned.
TournamentPanel& TournamentPanel::Build(Object& canvas, const std::vector<NationInfo>& nations) {
    Object& root = UiBuilder::Stretched(canvas, "TournamentPanel");
    root.SetActive(false);
    auto& panel = root.AddComponent<TournamentPanel>();
    engine::ui::Image& sea = UiBuilder::Backdrop(root, "Sea", kSeaDeep);
    sea.gradient = engine::ui::GradientDirection::Vertical;
    sea.gradientColor = kSeaLight;
    std::vector<WorldMap::Territory> territories;
    Object& map = WorldMap::Build(root, nations, territories);
    panel.m_worldMapRect = UiBuilder::Rect(map);
    panel.m_worldMapRect->anchoredPosition = panel.m_noOppWorldMapZoomOffset;
    for (const WorldMap::Territory& t : territories) {
        auto& animator = t.root->AddComponent<TriggerAnimator>();
        auto& territory = t.root->AddComponent<FederationTerritory>();
        territory.m_animator = animator;
        territory.m_rect = UiBuilder::Rect(*t.root);
        territory.m_flagGO = *t.flag;
        territory.m_tickGO = *t.tick;
        territory.m_selectedGO = *t.highlight;
        // The position in this list is the nation's index everywhere else in the panel, so the
        // territories must be added in the order of the catalogue.
        panel.m_nations.emplace_back(territory);
    }
    Object& safe = UiBuilder::SafeArea(root);
    BuildTop(panel, safe);
    BuildOpponentCard(panel, safe);
    BuildButtons(panel, safe);
    // Created last so that it covers the map and the buttons. It is fully transparent: it is there
    // to catch clicks, not to be seen, and starts inactive so the page is usable.
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    panel.m_blockClickGO->SetActive(false);
    return panel;
}

}  // namespace Tarvo
