// Scenes of the game's UI look: every widget, button state and animation, and the money overlay counting.
#include <cstdio>

#include "Core/GameBoot.h"
#include "SandboxScenes.h"
#include "UI/Animation/AutoAnimateColor.h"
#include "UI/Animation/Rotate.h"
#include "UI/Animation/ScaleMovement.h"
#include "UI/Animation/SlideAnimator.h"
#include "UI/CurrencyCounter.h"
#include "UI/IconPainter.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sandbox {

namespace {

using engine::Object;
namespace ui = engine::ui;
using Tarvo::PushButton;
using Tarvo::UiBuilder;
using Tarvo::UiLook::ButtonRole;
using Tarvo::UiLook::TextStyle;
namespace Palette = Tarvo::UiLook::Palette;

/// Shows the money overlay, then pays in a large amount and a few tickets so the counters count and bounce.
class CurrencyDemo : public engine::Component {
public:
    // Filled in by BuildUiLook while the screen still sleeps, so Start finds it set. Run reads it
    // once, at its beginning.
    engine::Ref<Tarvo::MoneyTopCanvas> money;

protected:
    // The demo has to wait between two steps, so it runs as a routine and Start returns at once.
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        Tarvo::MoneyTopCanvas* overlay = money.get();
        // With no overlay assigned the routine ends here, and the rest of the look scene still
        // shows.
        if (overlay == nullptr) co_return;
        overlay->SetVisible(true);
        // These starting values reappear as the first arguments of UpdateDisplay below. Change
        // them in pairs, or the count will begin from a number that was not on show.
        overlay->m_softCounter->SetCurrencyInstant(1250);
        overlay->m_skipTokenCounter->SetCurrencyInstant(12);
        // Leaves 1250 and 12 readable for a moment before they start to move.
        co_await engine::Wait{0.6f};
        // The soft counter gains 97500 and the ticket counter only 2, so a long count and a short
        // one can be compared side by side.
        overlay->m_softCounter->UpdateDisplay(1250, 98750);
        overlay->m_skipTokenCounter->UpdateDisplay(12, 14);
    }
};

/// Holds the button down, so the pressed look shows.
class HeldDown : public engine::Component {
protected:
    void Start() override {
        // No release follows, so the button stays down for as long as the scene runs. The
        // component has to sit on the button's own object; on an object without a PushButton it
        // does nothing.
        if (auto* button = object().GetComponent<PushButton>()) button->OnPointerDown({});
    }
};

// Labels hang from the panel's top edge with negative offsets, bars stand on its bottom edge with
// positive ones. Each label's offset is the previous one less that label's height and a gap: -40 -
// 130 - 20 = -190 for the heading. A new height therefore moves every label below it.
void TypeSamples(Object& panel) {
    UiBuilder::Label(panel, "Title", "TARVO", TextStyle::Title, {0.5f, 1.0f}, {0.0f, -40.0f}, {640.0f, 130.0f});
    UiBuilder::Label(panel, "Heading", "Heading", TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -190.0f}, {640.0f, 90.0f});
    UiBuilder::Label(panel, "Body", "Body text of the screens", TextStyle::Body, {0.5f, 1.0f}, {0.0f, -290.0f},
                     {640.0f, 70.0f});
    UiBuilder::Label(panel, "Caption", "A caption in the calm colour", TextStyle::Caption, {0.5f, 1.0f},
                     {0.0f, -370.0f}, {640.0f, 60.0f});
    UiBuilder::Label(panel, "Number", "12.3K", TextStyle::Number, {0.5f, 1.0f}, {0.0f, -440.0f}, {640.0f, 90.0f});
    // Fixed amounts: nothing animates these two bars, so a screenshot shows the same fill at any
    // time.
    UiBuilder::Bar(panel, "Progress", {0.5f, 0.0f}, {0.0f, 170.0f}, {560.0f, 48.0f}).fillAmount = 0.65f;
    UiBuilder::Bar(panel, "Gauge", {0.5f, 0.0f}, {0.0f, 90.0f}, {560.0f, 48.0f}, Palette::kCoin).fillAmount = 0.3f;
}

// Buttons stand in rows 150 apart (230, 80, -70, -220) around the panel's centre. Their flags are
// set after UiBuilder has returned them, which works because the root is still inactive. No click
// listener is attached: the scene shows looks, not actions.
void ButtonStates(Object& panel) {
    PushButton& play = UiBuilder::Button(panel, "PlayButton", "PLAY", ButtonRole::Main, {0.5f, 0.5f}, {-240.0f, 230.0f});
    play.m_isShining = true;
    // No delay before the shine, so an early screenshot can already catch it.
    play.m_shineStartDelay = 0.0f;
    play.m_isBouncing = true;
    PushButton& garage =
        UiBuilder::Button(panel, "GarageButton", "GARAGE", ButtonRole::Secondary, {0.5f, 0.5f}, {240.0f, 230.0f});
    garage.isScalingSlowly = true;
    PushButton& pressed =
        UiBuilder::Button(panel, "PressedButton", "PRESSED", ButtonRole::Secondary, {0.5f, 0.5f}, {-240.0f, 80.0f});
    pressed.m_bounceOnClick = true;
    // The press comes from HeldDown's Start, after the root wakes, so the bounce flag above is
    // already in place by then.
    pressed.object().AddComponent<HeldDown>();
    UiBuilder::Button(panel, "LockedButton", "LOCKED", ButtonRole::Main, {0.5f, 0.5f}, {240.0f, 80.0f})
        .SetInteractable(false);
    PushButton& ad = UiBuilder::Button(panel, "WatchButton", "WATCH AD", ButtonRole::Main, {0.5f, 0.5f}, {-240.0f, -70.0f});
    // The button reads its kind when it is enabled, so this must be set before the root wakes.
    ad.AdButton = true;  // no video here: it waits behind its veil
    UiBuilder::ButtonIcon(ad, Tarvo::IconPainter::kRewardedVideo);
    PushButton& buy = UiBuilder::Button(panel, "BuyButton", "1.25K", ButtonRole::Main, {0.5f, 0.5f}, {-240.0f, -220.0f});
    UiBuilder::ButtonIcon(buy, Tarvo::IconPainter::kCoin);
    // Three icon-sized buttons share the row of the ad button, at x = 90, 250 and 410, a step of
    // 160.
    UiBuilder::Button(panel, "CloseButton", "X", ButtonRole::Close, {0.5f, 0.5f}, {90.0f, -70.0f},
                      Tarvo::UiLook::kIconButtonSize);
    UiBuilder::Button(panel, "BackButton", "<", ButtonRole::Secondary, {0.5f, 0.5f}, {250.0f, -70.0f},
                      Tarvo::UiLook::kIconButtonSize);
    UiBuilder::Button(panel, "PlusButton", "+", ButtonRole::Secondary, {0.5f, 0.5f}, {410.0f, -70.0f},
                      Tarvo::UiLook::kIconButtonSize).m_repeatOnHold = true;
}

// Four icons 240 apart (x = -360, -120, 120, 360), each 150 wide, which leaves 90 between
// neighbours. Each one carries a different animation component.
void Animations(Object& panel) {
    using Tarvo::IconPainter;
    UiBuilder::Icon(panel, "Breathing", {0.5f, 0.5f}, {-360.0f, 0.0f}, {150.0f, 150.0f}, IconPainter::kCoin,
                    Palette::kCoin)
        .object()
        .AddComponent<Tarvo::ScaleMovement>();
    UiBuilder::Icon(panel, "Turning", {0.5f, 0.5f}, {-120.0f, 0.0f}, {150.0f, 150.0f}, IconPainter::kCrown,
                    Palette::kCoin)
        .object()
        .AddComponent<Tarvo::RotateMovement>()
        .rotationSpeed = 0.75f;
    // A plain tile: it gets a colour where its neighbours get an icon, so the blend is seen on a
    // flat area.
    ui::Image& blendImage =
        UiBuilder::Icon(panel, "Blending", {0.5f, 0.5f}, {120.0f, 0.0f}, {150.0f, 150.0f}, Palette::kAccent);
    blendImage.cornerRadius = Tarvo::UiLook::kCornerRadius;
    auto& blend = blendImage.object().AddComponent<Tarvo::AutoAnimateColor>();
    // The first colour is the one the tile was built with, so the blend starts without a jump.
    blend.colors = {Palette::kAccent, Palette::kSecondary};
    // The curve goes from 0 at time 0 to 1 at time 2, flat at both ends, so the change of colour
    // starts and stops softly.
    blend.curve = engine::Curve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    Object& slider = UiBuilder::Icon(panel, "Sliding", {0.5f, 0.5f}, {360.0f, 0.0f}, {150.0f, 150.0f},
                                     IconPainter::kGift, Palette::kSuccess)
                         .object();
    auto& slide = slider.AddComponent<Tarvo::SlideAnimator>();
    // Both ends share x = 360, so the slide is purely vertical. It starts 300 higher, above the
    // top of the 240 high panel, and ends at the place given to the icon when it was built.
    slide.startPos = {360.0f, 300.0f};
    slide.endPos = {360.0f, 0.0f};
    slide.timeDuration = 2.0f;
}

/// Asleep while it is built, as the game's scenes are, so every authored value is set before anything wakes.
Object& AsleepRoot(engine::Scene& scene) {
    // The camera is not a child of the root, so it is awake while the screen is still being built.
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    Object& root = scene.CreateObject("Screen");
    // The caller parents its canvases to this root and must finish with SetActive(true); until
    // then nothing under it starts.
    root.SetActive(false);
    return root;
}

/// The shipped content, loaded once: the sprite library holds the game's icons after it.
bool LoadContent() {
    // Static, so the loaded content outlives the scene that asked for it.
    static Tarvo::GameBoot::Content content;
    // The lambda runs on the first call only. A failed load is reported once and not tried again:
    // later calls return the same false.
    static const bool loaded = [] {
        const Tarvo::ContentResult result = Tarvo::GameBoot::LoadContent(content);
        if (!result.ok()) std::fprintf(stderr, "ui-look: %s\n", result.error.c_str());
        return result.ok();
    }();
    return loaded;
}

void BuildUiLook(engine::Scene& scene) {
    LoadContent();  // without it the counters show flat colours for icons
    Object& root = AsleepRoot(scene);
    // Passing the root as parent keeps the canvas asleep with the rest.
    Object& canvas = UiBuilder::Canvas(scene, "LookCanvas", 0, &root);
    UiBuilder::Backdrop(canvas, "Backdrop");
    Object& safe = UiBuilder::SafeArea(canvas);
    Object& type = UiBuilder::Panel(safe, "Type", {0.0f, 0.5f}, {60.0f, -60.0f}, {720.0f, 840.0f}).object();
    TypeSamples(type);
    Object& buttons = UiBuilder::Panel(safe, "Buttons", {1.0f, 0.5f}, {-60.0f, 70.0f}, {1060.0f, 640.0f}).object();
    ButtonStates(buttons);
    Object& moving = UiBuilder::Panel(safe, "Animations", {1.0f, 0.0f}, {-60.0f, 40.0f}, {1060.0f, 240.0f}).object();
    Animations(moving);

    // Order 20 puts the money overlay over the look canvas, which has order 0.
    Object& tops = UiBuilder::Canvas(scene, "TopCanvases", 20, &root);
    auto& money = Tarvo::MoneyTopCanvas::Build(tops);
    // The reference is assigned while the demo sleeps; its Start would otherwise find it empty and
    // end.
    canvas.AddComponent<CurrencyDemo>().money = money;
    // Has to stay last: it wakes the whole screen, and with it CurrencyDemo and HeldDown.
    root.SetActive(true);
}

/// The popup frame over a dimmed panel, as the leave-game question shows it.
void BuildUiPopup(engine::Scene& scene) {
    Object& root = AsleepRoot(scene);
    Object& panels = UiBuilder::Canvas(scene, "PanelsCanvas", 0, &root);
    Object& safe = UiBuilder::PanelFrame(panels, "TARVO");
    UiBuilder::BackButton(safe);
    UiBuilder::Button(safe, "StartButton", "PLAY", ButtonRole::Main, {0.5f, 0.0f}, {0.0f, 60.0f}, {560.0f, 180.0f});
    Object& popups = UiBuilder::Canvas(scene, "PopupsCanvas", 30, &root);
    // Fills the whole popup canvas, so the frame built inside it can dim all of the panel below,
    // not just a window's area.
    Object& popup = UiBuilder::Stretched(popups, "LeaveGamePopup");
    Object& window = UiBuilder::PopupFrame(popup, "LEAVE THE GAME?");
    UiBuilder::CloseButton(window);
    UiBuilder::Label(window, "Question", "Your progress is saved.", TextStyle::Body, {0.5f, 0.5f}, {0.0f, 40.0f},
                     {900.0f, 80.0f});
    // The two answers sit 260 to either side of the centre. Staying has the main look and leaving
    // the secondary one.
    UiBuilder::Button(window, "AcceptButton", "LEAVE", ButtonRole::Secondary, {0.5f, 0.0f}, {-260.0f, 80.0f});
    UiBuilder::Button(window, "DeclineButton", "STAY", ButtonRole::Main, {0.5f, 0.0f}, {260.0f, 80.0f});
    root.SetActive(true);
}

/// Opens the garage shell from the main menu's, the settings popup over it, and the money overlay.
class ShellTour : public engine::Component {
public:
    // Set by BuildUiShells before the root wakes; when empty, the tour opens nothing.
    engine::Ref<Tarvo::MainSceneUIManager> manager;

protected:
    void Start() override {
        if (Tarvo::MainSceneUIManager* m = manager.get()) {
            // The main panel goes first so that the garage is opened from it, as in the menus. The
            // popup follows once both panels have been asked for.
            m->OpenPanel<Tarvo::MainPanel>();
            m->OpenPanel<Tarvo::GaragePanel>();
            m->OpenPopup<Tarvo::SettingsPopup>();
            m->ShowTopCanvas<Tarvo::MoneyTopCanvas>();
        }
    }
};

/// The main scene's views as the menus will find them: a panel shell with its back button, a popup shell over it.
void BuildUiShells(engine::Scene& scene) {
    // Comes before the views are built so that the icons are there for them. The result is
    // ignored: the views are built either way.
    LoadContent();
    Object& root = AsleepRoot(scene);
    Tarvo::MainSceneUIManager& manager = Tarvo::MainSceneUI::Build(root);
    // Being a child of the root, the tour cannot start before the manager has been handed to it.
    scene.CreateObject("Tour", &root).AddComponent<ShellTour>().manager = manager;
    root.SetActive(true);
}

// Constructed at program start-up. The builder is passed as a function, not called here, so
// registering a scene builds nothing.
const SceneRegistrar look{{"ui-look", "the UI look: type, every button state, the animations, the money overlay counting",
                           BuildUiLook}};
const SceneRegistrar shells{{"ui-shells", "the main scene's views: the garage over the main menu, settings open",
                             BuildUiShells}};
const SceneRegistrar popup{{"ui-popup", "a popup of the UI look over a panel: dim, frame, title, close and two choices",
                            BuildUiPopup}};

}  // namespace

}  // namespace sandbox
