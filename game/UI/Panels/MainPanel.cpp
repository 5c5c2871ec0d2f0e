/*
 * Builds the main menu's widgets and runs a showing of it from first layout to the moment the
 * player may press something. Build fills the references and leaves the root inactive; Awake then
 * wires the buttons and records where the sliding groups rest. OnShow waits for the configuration
 * if it must, and Show sets gates, badges and slides before starting one coroutine. The click
 * catcher is the state they share: Build and OnHide leave it up, and the coroutine takes it down
 * as it finishes, so a sequence that ends early leaves the menu unpressable.
 */
#include "UI/Panels/MainPanel.h"

#include "Core/EnviroType.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/Vibration.h"
#include "Opponents/PlayerNameplate.h"
#include "UI/AUIManager.h"
#include "UI/Animation/LabelPulse.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/LevelProgressionContainer.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Panels/TournamentPanel.h"
#include "UI/Popups/DailyItemUnlockPopup.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/Popups/UnlockGaragePopup.h"
#include "UI/Popups/UnlockTournamentPopup.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "UI/WorldPicture.h"
#include "World/Environments/EnviroLook.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

// Show tests the result for null before it calls the helpers and coroutines that dereference it
// unchecked.
GameDatas* Datas() { return GameServices::Current().datas; }

/// The caption fills an open button's face, and its upper part while the lock shows below.
void PlaceCaption(PushButton& button, bool open) {
    // Each step tolerates a missing link, so a button without this content/Face/Label chain is
    // simply left as it is.
    engine::Object* content = button.m_animationTransform.get();
    engine::Object* face = content != nullptr ? content->Find("Face") : nullptr;
    engine::Object* label = face != nullptr ? face->Find("Label") : nullptr;
    auto* rect = label != nullptr ? label->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const float height = button.object().GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
    // Zero makes the caption as high as its parent, and a negative value shrinks it. For the
    // 150-unit side buttons a locked caption gets -67.5 and is raised by 30; opening sets both
    // back to 0.
    rect->sizeDelta.y = open ? 0.0f : -0.45f * height;
    rect->anchoredPosition.y = open ? 0.0f : 0.2f * height;
}

}  // namespace

// Reads the catcher itself rather than a flag of its own, so the answer cannot drift from what
// BlockClicks last set.
bool MainPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

// A pending rank unlock returns before newDay is looked at: with the garage due,
// ChooseSequence(true) still gives GarageUnlock. DailyGift is the fallback even when no gift is
// due, because that routine also opens the menu for clicks.
MainPanel::Sequence MainPanel::ChooseSequence(bool newDay) {
    const GameDatas* datas = Datas();
    if (datas == nullptr) return Sequence::None;
    switch (datas->NextRankUnlock()) {
        case GameDatas::RankUnlock::Garage: return Sequence::GarageUnlock;
        case GameDatas::RankUnlock::Tournament: return Sequence::TournamentUnlock;
        case GameDatas::RankUnlock::None: break;
    }
    return newDay ? Sequence::DailyTicket : Sequence::DailyGift;
}

void MainPanel::Awake() {
    AUIPanel::Awake();
    // Buttons that were not assigned are skipped, so a panel holding just some of them still
    // wakes.
    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_startButton, [this] { OnStart(); });
    subscribe(m_shopButton, [this] { UIManager->OpenPanel<ShopPanel>(); });
    subscribe(m_garageButton, [this] { UIManager->OpenPanel<GaragePanel>(); });
    subscribe(m_settingsBtn, [this] { UIManager->OpenPopup<SettingsPopup>(); });
    subscribe(m_tournamentBtn, [this] { UIManager->OpenPanel<TournamentPanel>(); });
    // Locked, the caption moves up for the lock and the rank line beneath it.
    for (PushButton* gated : {m_garageButton.get(), m_tournamentBtn.get()}) {
        // The list holds plain pointers taken from the references, so either may be null.
        if (gated == nullptr) continue;
        // The caption follows the button's interactable state through this event; ApplyRankGates
        // and UnlockSequence just call SetInteractable and do no placing themselves.
        Listen(gated->onInteractableChangeAction, [gated](bool open) { PlaceCaption(*gated, open); });
    }
    // Must happen before the first Slide, which moves the groups away from the resting places
    // recorded here. The sign picks the side: with the default offset of 330 the right group
    // starts 330 units to the right of its place, and the two left groups 330 to the left.
    RecordSlidePoses(m_rightBtnContainer.get(), m_rightBtnsStartPoses, m_slideOffset);
    RecordSlidePoses(m_leftBtnContainer.get(), m_leftBtnsStartPoses, -m_slideOffset);
    RecordSlidePoses(m_topLeftBtnContainer.get(), m_topLeftBtnsStartPoses, -m_slideOffset);
}

// Show runs at once when the configuration is ready, otherwise from the event. With no
// configuration object at all nothing is set up and the clicks stay as they were.
void MainPanel::OnShow() {
    GameConfig* config = GameServices::Current().config;
    if (config == nullptr) return;
    if (config->isInitialized) {
        Show();
        return;
    }
    // The handle is kept so that OnHide can drop the wait.
    m_configWait = config->onInitialized.Join([this] {
        // Dropping the subscription inside its own callback makes the wait a single shot.
        m_configWait.Reset();
        // The configuration may arrive while the panel or one of its parents is inactive; nothing
        // is shown then.
        if (object().activeInHierarchy()) Show();
    });
}

void MainPanel::OnHide() {
    // Without this, a configuration arriving later would still call back into a panel that has
    // been put away.
    m_configWait.Reset();
    // Show does not raise the catcher itself, so it has to be up before the next showing begins.
    BlockClicks(true);
    if (PlayerNameplate* plate = m_playerNameplate.get()) plate->Reset();
}

// The order matters: the gates come before the badges, which read the buttons' state, and the
// sequence starts last, over a menu that is already laid out.
void MainPanel::Show() {
    if (Datas() == nullptr) return;
    GameDatas& datas = *Datas();
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    if (LevelProgressionContainer* strip = m_levelProgression.get()) strip->UpdateProgress();
    // OnStart hides the start button on the way into a race, so a showing has to bring it back.
    if (PushButton* start = m_startButton.get()) start->object().SetActive(true);
    StartPulse();
    ApplyRankGates();
    ApplyBadges();
    Slide(m_rightBtnContainer.get(), m_rightBtnsStartPoses, m_rightBtnsTween);
    Slide(m_leftBtnContainer.get(), m_leftBtnsStartPoses, m_leftBtnsTween);
    Slide(m_topLeftBtnContainer.get(), m_topLeftBtnsStartPoses, m_topLeftBtnsTween);
    // Passes the saved vibration setting on to the haptics, so it is applied again at each
    // showing.
    Vibration::SetHapticsActive(datas.isVibrationActive());
    if (PlayerNameplate* plate = m_playerNameplate.get()) plate->Reset();

    // A new day is checked only once the rank unlocks are done, so the day's ticket waits for the showing after.
    const GameDatas::RankUnlock unlock = datas.NextRankUnlock();
    // While an unlock is pending, the && leaves CheckIfNewDay uncalled. The false handed over is
    // not read in that case, since ChooseSequence takes the rank branch first.
    m_sequence = ChooseSequence(unlock == GameDatas::RankUnlock::None && datas.CheckIfNewDay());
    switch (m_sequence) {
        case Sequence::GarageUnlock: StartRoutine(UnlockSequence(true)); break;
        case Sequence::TournamentUnlock: StartRoutine(UnlockSequence(false)); break;
        case Sequence::DailyTicket: StartRoutine(DailyTicket()); break;
        case Sequence::DailyGift: StartRoutine(DailyGift()); break;
        // ChooseSequence gives None only without game data, which Show has already ruled out. A
        // case added here without a routine would leave the clicks blocked.
        case Sequence::None: break;
    }
}

void MainPanel::StartPulse() {
    if (engine::Object* label = m_startTextRectTfm.get()) PulseLabel(*label, m_startTextEaseCurve, m_startTextTween);
}

// Needs both the data and the configuration; Show is reached after the configuration is
// initialized and returns early without data.
void MainPanel::ApplyRankGates() {
    const GameDatas& datas = *Datas();
    const GameSettings& game = GameServices::Current().config->game;
    const auto gate = [](PushButton* button, int rank, bool unlocked, const engine::Ref<engine::Object>& fx,
                         engine::ui::UiParticles* particles) {
        if (button != nullptr) {
            // This writes the rank line in the veil and not the caption, because GatedButton has
            // replaced the button's list of texts.
            button->SetText("RANK " + std::to_string(rank));
            // The saved unlock flag decides, not a comparison of ranks. A player who has just
            // reached the rank still sees the button locked until UnlockSequence sets the flag.
            button->SetInteractable(unlocked);
        }
        // Puts the glow and sparks back to rest, so a showing does not open with effects left over
        // from an earlier unlock.
        SetActive(fx, false);
        if (particles != nullptr) particles->Stop(true);
    };
    gate(m_garageButton.get(), game.rankToUnlockGarage, datas.garageIsUnlocked(), m_unlockGarageFXGO,
         m_unlockGaragePS.get());
    gate(m_tournamentBtn.get(), game.rankToUnlockTournament, datas.tournamentIsUnlocked(), m_unlockTournamentFXGO,
         m_unlockTournamentPS.get());
}

// Has to follow ApplyRankGates: the garage and tournament badges ask the buttons whether they are
// open, and would otherwise see the state of the previous showing. The shop has no gate, so its
// badge depends on the data alone.
void MainPanel::ApplyBadges() {
    const GameDatas& datas = *Datas();
    const auto open = [](const engine::Ref<PushButton>& button) { return button && button->isInteractable(); };
    SetActive(m_shopNotificationGO, datas.HasShopPurchaseAvailable());
    SetActive(m_garageNotificationGO, open(m_garageButton) && datas.HasGaragePurchaseAvailable());
    SetActive(m_tournamentNotificationGO, open(m_tournamentBtn) && datas.HasTournamentAvailable());
}

// Jumps to the off-screen pose and eases to the resting one. OutQuad is fast at first: halfway
// through the 0.5 s it has covered 75% of the way, about 247 of the 330 units.
void MainPanel::Slide(engine::ui::RectTransform* group, const std::array<glm::vec2, 2>& poses, engine::Tween& tween) {
    // The old tween goes first, as it could otherwise keep writing the position that is set below.
    tween.Kill();
    if (group == nullptr) return;
    group->anchoredPosition = poses[0];
    tween = engine::ui::UiTweens::AnchorPos(*group, poses[1], m_slideDuration).SetEase(engine::Ease::OutQuad);
}

void MainPanel::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

void MainPanel::OnStart() {
    // Hidden before anything else, so a second press cannot start the level again.
    SetActive(m_startButton, false);
    if (GameManager* manager = GameManager::Instance()) manager->StartLevel();
    if (UIManager) UIManager->OpenPanel<GamePanel>();
}

// Plays out over about 3.5 s for the garage and 1.5 s for the tournament, whose button skips the
// opening 2 s wait. Clicks are opened at the very end, after the popup is up.
engine::Routine MainPanel::UnlockSequence(bool garage) {
    GameDatas& datas = *Datas();
    PushButton* button = garage ? m_garageButton.get() : m_tournamentBtn.get();
    // A reference to the panel's own member, so it stays valid across the waits as long as the
    // panel does.
    const engine::Ref<engine::Object>& fx = garage ? m_unlockGarageFXGO : m_unlockTournamentFXGO;
    engine::ui::UiParticles* particles = garage ? m_unlockGaragePS.get() : m_unlockTournamentPS.get();
    if (garage) co_await engine::Wait{2.0f};
    BlockClicks(true);
    co_await engine::NextFrame{};
    // The unlock is recorded and saved before the effects play, so leaving the menu or the game
    // during them does not lose it. Until this point nothing has been stored.
    if (garage) {
        datas.SetGarageIsUnlocked(true);
    } else {
        datas.SetTournamentIsUnlocked(true);
    }
    GameServices::Current().Save();
    SetActive(fx, true);
    co_await engine::Wait{0.7f};
    if (particles != nullptr) particles->Play();
    // Opens the button in place, without waiting for another showing to run ApplyRankGates; the
    // event subscribed in Awake moves the caption along with it.
    if (button != nullptr) button->SetInteractable(true);
    co_await engine::Wait{0.3f};
    // The punch scales the button's content and not its object, so the glow and sparks, which are
    // siblings of the button, keep their size. Its 0.5 s spans the two 0.25 s waits that remain.
    if (button != nullptr && button->m_animationTransform) {
        m_unlockPunch = engine::Tweens::PunchScale(button->m_animationTransform->transform(), glm::vec3(0.2f), 0.5f, 3,
                                                   0.3f);
    }
    co_await engine::Wait{0.25f};
    if (UIManager) {
        // Closing the popup leads on to what was unlocked, as its button would.
        const auto announce = [this]<class Popup, class Panel>() {
            // If the popup does not open there is nothing to lead on from, and the sequence
            // carries on to its end.
            if (auto* popup = UIManager->OpenPopup<Popup>()) {
                popup->onClosePopupAction = [this, popup] {
                    popup->onClosePopupAction = nullptr;
                    UIManager->ClosePopup<Popup>();
                    UIManager->OpenPanel<Panel>();
                };
            }
        };
        if (garage) {
            // The lambda takes no arguments to deduce its types from, so its call operator is
            // named with the types spelled out.
            announce.template operator()<UnlockGaragePopup, GaragePanel>();
        } else {
            announce.template operator()<UnlockTournamentPopup, TournamentPanel>();
        }
    }
    co_await engine::Wait{0.25f};
    GameServices::Current().Sound("Pop up");
    SetActive(fx, false);
    BlockClicks(false);
}

// The popup depends on the feature switch, but the rest runs either way, since this routine is
// what opens the clicks and sets up the nameplate on a new day.
engine::Routine MainPanel::DailyTicket() {
    if (GameServices::Current().config->game.skipItFeature != 0 && UIManager) {
        UIManager->OpenPopup<FreeTokenClaimPopup>();
    }
    // The catcher stays up for two more frames after the popup has been asked for.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    BlockClicks(false);
    // Of the sequences, the two daily ones set the nameplate up; after an unlock it stays as Show
    // reset it.
    SetupNameplate();
}

engine::Routine MainPanel::DailyGift() {
    GameDatas& datas = *Datas();
    // At rank 1 the gift is passed over without touching its date, so the day is not used up.
    if (datas.hasDailyGiftAvailable() && datas.playerRank() > 1) {
        // The date is stored and saved before an item is picked, so it is recorded even when no
        // content remains or the popup does not open.
        datas.UpdateLastDailyGiftDate();
        GameServices::Current().Save();
        if (datas.HasRandomUnlockableContentRemaining()) {
            // Picking may still yield nothing, in which case no popup appears.
            if (const UnlockableContentScriptable* item = datas.SelectRandomUnlockableContent()) {
                engine::Log::Debug("Daily gift: ", item->name);
                if (auto* popup = UIManager ? UIManager->OpenPopup<DailyItemUnlockPopup>() : nullptr) {
                    popup->Init(ClaimType::Shop, *item, UIManager.get(), true);
                }
            }
        }
    }
    // Reached with or without a gift, because the clicks have to be opened on both paths.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    BlockClicks(false);
    SetupNameplate();
}

// Does nothing unless a level with a vehicle is loaded, as the plate needs a car to follow.
void MainPanel::SetupNameplate() {
    PlayerNameplate* plate = m_playerNameplate.get();
    Level* level = GameManager::currentLevel();
    if (plate == nullptr || level == nullptr || level->vehicle() == nullptr) return;
    // Init comes before RefreshNameUI, which reads its texts from the plate.
    plate->Init(*level->vehicle());
    RefreshNameUI();
}

void MainPanel::RefreshNameUI() {
    PlayerNameplate* plate = m_playerNameplate.get();
    if (plate == nullptr) return;
    // The plate refreshes its own information first; the lines below copy from it into the
    // widgets.
    plate->SetupPlayerNameplateInfos();
    if (auto* text = m_nameplateName.get()) text->text = plate->name();
    if (auto* text = m_nameplateRank.get()) text->text = plate->rankLine();
    // A flag the library does not have leaves the picture that was there before.
    if (auto* flag = m_nameplateFlag.get(); flag != nullptr && SpriteLibrary::Has(plate->flagSprite())) {
        flag->sprite = SpriteLibrary::Get(plate->flagSprite());
        // White shows the sprite in its own colours, replacing the dim tint the placeholder was
        // built with.
        flag->color = glm::vec4(1.0f);
    }
}

void MainPanel::LateUpdate() {
    PlayerNameplate* plate = m_playerNameplate.get();
    engine::ui::RectTransform* rect = m_nameplateRect.get();
    if (plate == nullptr || rect == nullptr) return;
    const bool following = plate->nameplateInit;
    // Touched only on a change. The object being switched also carries the PlayerNameplate, so the
    // flag is watched from the panel, which stays active while the plate is off.
    if (rect->object().activeSelf() != following) rect->object().SetActive(following);
    if (!following) return;
    // The plate measures screen pixels; the canvas matches the screen's height.
    const glm::vec2 viewport = engine::ui::UiSystem::Of(scene()).viewport();
    // Set before screenPosition is asked for below.
    plate->viewport = viewport;
    // On a screen twice the reference height the factor is 0.5, so a point 800 pixels across lands
    // at 400 units. A viewport without height falls back to 1 instead of dividing by zero.
    const float unitsPerPixel = viewport.y > 0.0f ? UiLook::kReferenceCanvas.y / viewport.y : 1.0f;
    // Taking off half the width, 190 of the plate's 380 units, centres it on the point; the height
    // is left alone.
    rect->anchoredPosition = plate->screenPosition() * unitsPerPixel - glm::vec2(0.5f * rect->sizeDelta.x, 0.0f);
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;


/// The worlds' pictures, in the order the levels go through the environments.
constexpr glm::vec2 kPreviewSize{150.0f, 84.0f};
// Shared by the shop button and the two gated ones. The glow, the sparks' place and the size of
// the right group are derived from it.
constexpr glm::vec2 kSideButtonSize{440.0f, 150.0f};

/// Sparks from a button as it unlocks (canvas units at 100 per metre).
engine::ParticleSystemDef UnlockSparks() {
    engine::ParticleSystemDef def;
    // At 120 particles a second, 0.4 s gives about 48 sparks; the last are gone 1.3 s after Play,
    // given the longest life of 0.9 s.
    def.duration = 0.4f;
    def.looping = false;
    // Nothing is emitted until UnlockSequence calls Play.
    def.playOnAwake = false;
    def.lifetimeMin = 0.5f;
    def.lifetimeMax = 0.9f;
    def.speedMin = 3.0f;
    def.speedMax = 7.0f;
    def.startSize = 0.2f;
    def.startColor = Palette::kCoin;
    def.gravityModifier = 0.6f;
    def.rateOverTime = 120.0f;
    def.coneAngle = 180.0f;
    // The colour stays and just the alpha falls from 1 to 0, so sparks fade out rather than
    // vanish.
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    return def;
}

/// A rank-gated button: while locked the veil shows the lock and the rank line (the button's text) under the
/// caption.
PushButton& GatedButton(Object& group, const std::string& name, const std::string& caption, float y,
                        Object*& fx, engine::ui::UiParticles*& sparks) {
    // The glow behind the button while it unlocks.
    engine::ui::Image& glow = UiBuilder::Icon(group, name + "UnlockFX", {0.5f, 1.0f}, {0.0f, y + 20.0f},
                                              kSideButtonSize + glm::vec2(40.0f), Palette::kCoin);
    // The glow reaches 20 units beyond the button on each side, so its corners are 20 rounder to
    // run parallel. It is created before the button in order to draw behind it.
    glow.cornerRadius = UiLook::kCornerRadius + 20.0f;
    glow.color.a = 0.7f;
    fx = &glow.object();
    fx->SetActive(false);
    PushButton& button =
        UiBuilder::Button(group, name, caption, UiLook::ButtonRole::Secondary, {0.5f, 1.0f}, {0.0f, y}, kSideButtonSize);
    // Drops the caption from the button's texts, so that SetText reaches the rank label added
    // below and leaves the caption alone.
    button.m_texts.clear();
    // Relies on the builder having given this button a veil.
    Object& veil = *button.m_veil;
    UiBuilder::Icon(veil, "Lock", {0.0f, 0.0f}, {UiLook::kSpacing, 8.0f}, glm::vec2(64.0f), IconPainter::kLock,
                    Palette::kTextDim);
    button.m_texts.emplace_back(UiBuilder::Label(veil, "Rank", "", UiLook::TextStyle::Body, {0.5f, 0.0f},
                                                 {24.0f, 6.0f}, {kSideButtonSize.x - 140.0f, 66.0f}));
    // A sibling made after the button, so the sparks draw over it and do not scale with its punch.
    // They start 37.5 units below its top edge.
    Object& burst = UiBuilder::Widget(group, name + "Sparks", {0.5f, 1.0f}, {0.0f, y - 0.25f * kSideButtonSize.y},
                                      glm::vec2(80.0f));
    sparks = &burst.AddComponent<engine::ui::UiParticles>(UnlockSparks());
    return button;
}

void BuildWorldStrip(MainPanel& panel, Object& safe) {
    Object& strip = UiBuilder::Panel(safe, "WorldStrip", {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing}, {720.0f, 120.0f},
                                     Palette::kPanelInset)
                        .object();
    auto& row = UiBuilder::Stretched(strip, "Row", 18.0f).AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The row takes the children's widths from their layout elements, which is why previews and
    // slots both carry one.
    row.controlChildWidth = true;
    row.spacing = UiLook::kSpacing;
    row.childAlignment = {0.5f, 0.5f};
    auto& progression = strip.AddComponent<LevelProgressionContainer>();
    progression.m_fillColors = {Palette::kSuccess, Palette::kAccent, glm::vec4(1.0f, 0.92f, 0.6f, 1.0f),
                                Palette::kPanel};
    progression.m_strokeColors = {Palette::kOutline, Palette::kCoin};
    // One picture per environment, in the order the classic levels go through them.
    for (const EnviroLook& look : EnviroLook::All()) {
        // The position in this array is what ties a picture to its environment, so the loop must
        // keep the order of EnviroLook::All.
        progression.m_worldPreviewSpriteArray.push_back(engine::Sprite{.texture = WorldPicture::Texture(look)});
    }
    const auto preview = [&](const std::string& name) -> engine::ui::Image& {
        Object& o = UiBuilder::Widget(row.object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, kPreviewSize);
        o.AddComponent<engine::ui::LayoutElement>().preferredSize = kPreviewSize;
        auto& image = o.AddComponent<engine::ui::Image>();
        image.cornerRadius = 16.0f;
        image.raycastTarget = false;
        return image;
    };
    // Children are laid out in the order they are made: this world, the level slots, then the next
    // world.
    progression.m_worldPreviewImgArray[0] = preview("ThisWorld");
    // Each pass adds one entry to the element, stroke, fill and bonus arrays, so index i means the
    // same slot in all four.
    for (int i = 0; i < progression.m_levelCountPerWorld; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        Object& slot = UiBuilder::Widget(row.object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(60.0f));
        auto& element = slot.AddComponent<engine::ui::LayoutElement>();
        element.preferredSize = glm::vec2(progression.m_slotWidth, 60.0f);
        progression.m_levelLayoutElementArray.emplace_back(element);
        auto& stroke = UiBuilder::Stretched(slot, "Stroke").AddComponent<engine::ui::Image>();
        stroke.cornerRadius = 14.0f;
        stroke.raycastTarget = false;
        progression.m_strokeImgArray.emplace_back(stroke);
        // Made after the stroke, so it draws on top; the 6-unit inset leaves the stroke showing as
        // a rim.
        auto& fill = UiBuilder::Stretched(slot, "Fill", 6.0f).AddComponent<engine::ui::Image>();
        fill.cornerRadius = 10.0f;
        fill.raycastTarget = false;
        progression.m_fillImgArray.emplace_back(fill);
        // Made for each slot, bonus or not, so the arrays stay the same length.
        progression.m_bonusIconGOArray.emplace_back(UiBuilder::Icon(slot, "BonusIcon", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                                    glm::vec2(48.0f), IconPainter::kGift,
                                                                    Palette::kCoin)
                                                        .object());
    }
    progression.m_worldPreviewImgArray[1] = preview("NextWorld");
    panel.m_levelProgression = progression;
}

void BuildNameplate(MainPanel& panel, Object& root) {
    constexpr glm::vec2 kSize{380.0f, 110.0f};
    // Anchored to the bottom left corner at zero, because LateUpdate writes the real position
    // measured from there.
    Object& plate = UiBuilder::Widget(root, "Nameplate", {0.0f, 0.0f}, {0.0f, 0.0f}, kSize);
    auto& nameplate = plate.AddComponent<PlayerNameplate>();
    // The plate floats over the scene and must not swallow touches.
    UiBuilder::Panel(plate, "Plate", {0.5f, 0.5f}, {0.0f, 0.0f}, kSize, Palette::kPanel).raycastTarget = false;
    panel.m_nameplateFlag = UiBuilder::Icon(plate, "Flag", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                            glm::vec2(kSize.y - 2.0f * 14.0f), Palette::kTextDim);
    // The text starts after a square as wide as the plate is high, 110 units, in which the 82-unit
    // flag sits.
    const float textX = kSize.y + UiLook::kSpacing;
    const glm::vec2 textSize{kSize.x - textX - UiLook::kSpacing, 0.5f * kSize.y - 10.0f};
    panel.m_nameplateName = UiBuilder::Label(plate, "Name", "", UiLook::TextStyle::Heading, {0.0f, 1.0f},
                                             {textX, -10.0f}, textSize);
    panel.m_nameplateName->alignment = engine::TextAlign::Left;
    panel.m_nameplateRank = UiBuilder::Label(plate, "Rank", "", UiLook::TextStyle::Caption, {0.0f, 0.0f},
                                             {textX, 10.0f}, textSize);
    panel.m_nameplateRank->alignment = engine::TextAlign::Left;
    panel.m_playerNameplate = nameplate;
    panel.m_nameplateRect = UiBuilder::Rect(plate);
    // Hidden until LateUpdate finds the plate following a car.
    plate.SetActive(false);
}

}  // namespace

MainPanel& MainPanel::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "MainPanel");
    // Switched off before the component is added: Awake reads the references filled in below and
    // must not run until they are set.
    root.SetActive(false);
    auto& panel = root.AddComponent<MainPanel>();
    // The next level shows through, a little dimmed so the buttons read in every environment.
    UiBuilder::Backdrop(root, "Dim", glm::vec4(Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b, 0.2f));
    // Built before the safe area, so the plate passes behind the buttons.
    BuildNameplate(panel, root);
    Object& safe = UiBuilder::SafeArea(root);
    BuildWorldStrip(panel, safe);

    // Leaves room for the back button in the corner: margin, button width and one spacing.
    const float topLeftX = UiLook::kMargin + UiLook::kMinTouch + UiLook::kSpacing;
    Object& topLeft = UiBuilder::Widget(safe, "TopLeftButtons", {0.0f, 1.0f}, {topLeftX, -UiLook::kSpacing},
                                        {320.0f, UiLook::kMinTouch});
    panel.m_topLeftBtnContainer = UiBuilder::Rect(topLeft);
    panel.m_settingsBtn = UiBuilder::Button(topLeft, "SettingsButton", "SETTINGS", UiLook::ButtonRole::Secondary,
                                            {0.0f, 0.5f}, {0.0f, 0.0f}, {320.0f, UiLook::kMinTouch});
    // Back from the root asks whether to leave the game; over the group sliding in beside it.
    panel.m_backButton = UiBuilder::BackButton(safe);

    Object& left = UiBuilder::Widget(safe, "LeftButtons", {0.0f, 0.5f}, {UiLook::kMargin, 0.0f}, kSideButtonSize);
    panel.m_leftBtnContainer = UiBuilder::Rect(left);
    PushButton& shop = UiBuilder::Button(left, "ShopButton", "SHOP", UiLook::ButtonRole::Secondary, {0.5f, 0.5f},
                                         {0.0f, 0.0f}, kSideButtonSize);
    UiBuilder::ButtonIcon(shop, IconPainter::kGift);
    panel.m_shopButton = shop;
    panel.m_shopNotificationGO = UiBuilder::NotificationBadge(shop);

    const float gap = kSideButtonSize.y + UiLook::kSpacing * 2.0f;
    // Leaves 20 units around the two buttons, the width by which their glows stick out.
    Object& right = UiBuilder::Widget(safe, "RightButtons", {1.0f, 0.5f}, {-UiLook::kMargin, 0.0f},
                                      {kSideButtonSize.x + 40.0f, gap + kSideButtonSize.y + 40.0f});
    panel.m_rightBtnContainer = UiBuilder::Rect(right);
    // Both variables are reused by the second GatedButton call, so their values must be stored in
    // the panel before it.
    Object* fx = nullptr;
    engine::ui::UiParticles* sparks = nullptr;
    PushButton& garage = GatedButton(right, "GarageButton", "GARAGE", -20.0f, fx, sparks);
    panel.m_garageButton = garage;
    panel.m_unlockGarageFXGO = *fx;
    panel.m_unlockGaragePS = *sparks;
    panel.m_garageNotificationGO = UiBuilder::NotificationBadge(garage);
    PushButton& tournament = GatedButton(right, "TournamentButton", "TOURNAMENT", -20.0f - gap, fx, sparks);
    panel.m_tournamentBtn = tournament;
    panel.m_unlockTournamentFXGO = *fx;
    panel.m_unlockTournamentPS = *sparks;
    panel.m_tournamentNotificationGO = UiBuilder::NotificationBadge(tournament);

    PushButton& start = UiBuilder::StartButton(safe, "StartButton", "PLAY");
    panel.m_startButton = start;
    // The pulse works on the button's first text, so the start button has to come with at least
    // one.
    panel.m_startTextRectTfm = start.m_texts.front()->object();

    // Over everything of the panel: every showing starts with clicks blocked.
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    return panel;
}

}  // namespace Tarvo
