#include "Services/ZTHouseVideoOverlay.h"

#include <string>

#include "Services/ZTMediation.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;

constexpr int kAboveEverything = 1000;

Object& Widget(Object& parent, const char* name) {
    Object& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>();
    return o;
}

ui::Text& Label(Object& parent, const char* name, const std::string& text, float size) {
    auto& label = Widget(parent, name).AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    return label;
}

}  // namespace

ZTHouseVideoOverlay::~ZTHouseVideoOverlay() { Close(); }

void ZTHouseVideoOverlay::Open(float /*durationSeconds*/) {
    Close();
    ui::UiSystem::Of(*m_scene);
    Object& root = m_scene->CreateObject("HouseVideo");
    root.SetPersistent();  // a video may run across a scene change
    root.AddComponent<ui::Canvas>().sortingOrder = kAboveEverything;
    root.AddComponent<ui::RectTransform>();
    m_root = root;

    Object& backdrop = Widget(root, "Backdrop");
    backdrop.GetComponent<ui::RectTransform>()->Stretch();
    backdrop.AddComponent<ui::Image>().color = {0.06f, 0.08f, 0.16f, 0.96f};

    ui::Text& title = Label(backdrop, "Title", "TARVO", 220.0f);
    title.object().GetComponent<ui::RectTransform>()->Place({0.5f, 0.62f}, {0.0f, 0.0f}, {1400.0f, 260.0f});
    title.color = {0.98f, 0.55f, 0.10f, 1.0f};
    ui::Text& tagline = Label(backdrop, "Tagline", "Hold to climb. Flip for a boost. Beat the world.", 64.0f);
    tagline.object().GetComponent<ui::RectTransform>()->Place({0.5f, 0.42f}, {0.0f, 0.0f}, {1600.0f, 100.0f});

    ui::Text& countdown = Label(backdrop, "Countdown", "", 120.0f);
    countdown.object().GetComponent<ui::RectTransform>()->Place({0.5f, 0.2f}, {0.0f, 0.0f}, {300.0f, 160.0f});
    m_countdown = countdown;

    Object& close = Widget(backdrop, "CloseVideoButton");
    close.GetComponent<ui::RectTransform>()->Place({1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f});
    close.AddComponent<ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.25f};
    auto& button = close.AddComponent<ui::Button>();
    button.Listen(button.onClick, [] { ZTMediation::CloseRewarded(); });
    Label(close, "Cross", "X", 80.0f).object().GetComponent<ui::RectTransform>()->Stretch();
}

void ZTHouseVideoOverlay::ShowCountdown(int secondsLeft) {
    if (ui::Text* text = m_countdown.get()) text->text = std::to_string(secondsLeft);
}

void ZTHouseVideoOverlay::Close() {
    if (Object* root = m_root.get()) root->Destroy();
    m_root.Reset();
    m_countdown.Reset();
}

}  // namespace Tarvo
