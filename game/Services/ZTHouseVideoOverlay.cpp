/*
 * Builds the house video's widgets on opening and destroys them on closing, holding references to
 * the root and the countdown text in between. The countdown starts blank and is filled in by later
 * calls. The close button removes nothing itself: it tells the mediation layer.
 */
#include "Services/ZTHouseVideoOverlay.h"

#include <string>

#include "Services/ZTMediation.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;
using UiLook::TextStyle;

constexpr int kAboveEverything = 1000;

}  // namespace

// The root persists across scene changes, so it has to be removed along with its owner.
ZTHouseVideoOverlay::~ZTHouseVideoOverlay() { Close(); }

void ZTHouseVideoOverlay::Open(float /*durationSeconds*/) {
    // Opening twice would otherwise leave the first root behind, since m_root is overwritten
    // below.
    Close();
    Object& root = UiBuilder::Canvas(*m_scene, "HouseVideo", kAboveEverything);
    root.SetPersistent();  // a video may run across a scene change
    m_root = root;

    Object& backdrop = UiBuilder::Backdrop(root, "Backdrop", UiLook::Palette::kBackdrop).object();
    Object& safe = UiBuilder::SafeArea(backdrop);
    ui::Text& title = UiBuilder::Label(safe, "Title", "TARVO", TextStyle::Title, {0.5f, 0.62f}, {0.0f, 0.0f},
                                       {1400.0f, 260.0f});
    title.fontSize = 220.0f;
    title.color = UiLook::Palette::kAccent;
    UiBuilder::Label(safe, "Tagline", "Hold to climb. Flip for a boost. Beat the world.", TextStyle::Heading,
                     {0.5f, 0.42f}, {0.0f, 0.0f}, {1600.0f, 100.0f});
    ui::Text& countdown = UiBuilder::Label(safe, "Countdown", "", TextStyle::Number, {0.5f, 0.2f}, {0.0f, 0.0f},
                                           {300.0f, 160.0f});
    countdown.fontSize = 120.0f;
    m_countdown = countdown;

    PushButton& close = UiBuilder::CloseButton(safe, "CloseVideoButton");
    // The handler captures nothing, so the button holds no pointer to this overlay.
    close.Listen(close.onClick, [] { ZTMediation::CloseRewarded(); });
}

void ZTHouseVideoOverlay::ShowCountdown(int secondsLeft) {
    // After closing, the reference is empty and a late value is dropped.
    if (ui::Text* text = m_countdown.get()) text->text = std::to_string(secondsLeft);
}

void ZTHouseVideoOverlay::Close() {
    if (Object* root = m_root.get()) root->Destroy();
    m_root.Reset();
    m_countdown.Reset();
}

}  // namespace Tarvo
