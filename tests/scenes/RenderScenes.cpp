// Scenes that draw: the renderer showcase (also the screenshot test's picture) and a UI panel.
#include <cmath>
#include <string>

#include "SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;
namespace ui = engine::ui;

/// Turns about y at a steady rate, so both the rim and a cap of the prism show.
class Turner : public engine::Component {
public:
    // At 10 degrees a second a full turn takes 36 s.
    float degreesPerSecond = 10.0f;

protected:
    void Update() override {
        // The angle is worked out from the clock, not added up frame by frame, so the pose depends
        // on the time alone: 2 s in, the turn about y is 25 + 20 = 45 degrees.
        transform().SetLocalEulerAngles({15.0f, 25.0f + degreesPerSecond * engine::Time::time(), 0.0f});
    }
};

/// Circles in the xy plane, laying a trail.
class Orbiter : public engine::Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 2.0f;
    // In radians, unlike Turner's rate: 2 gives one lap in about 3.14 s.
    float radiansPerSecond = 2.0f;

protected:
    void Update() override {
        // At time 0 the object sits at centre + (radius, 0, 0); z stays at the centre's depth
        // throughout.
        const float a = radiansPerSecond * engine::Time::time();
        transform().SetPosition(centre + glm::vec3(std::cos(a), std::sin(a), 0.0f) * radius);
    }
};

void AddWorld(Scene& scene) {
    Object& ground = scene.CreateObject("Ground");
    // With the box centred on its object, the 1 unit thick slab has its top at y = -2, just under
    // the spark fountain at -1.9.
    ground.transform().SetPosition({0.0f, -2.5f, 4.0f});
    auto grass = std::make_shared<engine::Material>(engine::MaterialDef{.name = "Grass", .color = {0.42f, 0.75f, 0.30f, 1.0f}});
    ground.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box({40.0f, 1.0f, 12.0f}),
                                              std::vector<std::shared_ptr<engine::Material>>{grass});
    // Hill centres run from x = -16 to 16 in steps of 8. Turned 45 degrees, a 9 by 9 box stands on
    // a corner and is about 12.7 wide, so neighbours overlap into one jagged ridge.
    for (int i = 0; i < 5; ++i) {
        Object& hill = scene.CreateObject("Hill");
        hill.transform().SetPosition({-16.0f + 8.0f * static_cast<float>(i), -1.0f, 40.0f});
        hill.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
        auto far = std::make_shared<engine::Material>(engine::MaterialDef{.name = "Far", .color = {0.30f, 0.55f, 0.35f, 1.0f}});
        hill.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box({9.0f, 9.0f, 2.0f}),
                                                std::vector<std::shared_ptr<engine::Material>>{far});
    }

    Object& wheel = scene.CreateObject("Wheel");
    wheel.transform().SetPosition({-1.5f, 0.2f, 2.0f});
    // The mesh takes its materials by position in the list, so the order tread, then rim has to be
    // kept.
    auto tread = std::make_shared<engine::Material>(engine::MaterialDef{
        .name = "Tread", .color = {1.0f, 0.62f, 0.25f, 1.0f},
        .texture = engine::Texture::Noise({.cells = 4, .low = {0.7f, 0.7f, 0.7f, 1.0f}, .high = {1.0f, 1.0f, 1.0f, 1.0f}})});
    auto rim = std::make_shared<engine::Material>(engine::MaterialDef{.name = "Rim", .color = {0.25f, 0.30f, 0.40f, 1.0f}});
    wheel.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Prism(8, 1.6f, 1.2f),
                                             std::vector<std::shared_ptr<engine::Material>>{tread, rim});
    wheel.AddComponent<Turner>();

    // The comet has no mesh of its own; only its trail shows. Its orbit shares the wheel's x and y
    // but lies 1 unit nearer the camera.
    Object& comet = scene.CreateObject("Comet");
    auto& orbit = comet.AddComponent<Orbiter>();
    orbit.centre = {-1.5f, 0.2f, 1.0f};
    orbit.radius = 2.6f;
    // In 0.8 s at 2 radians a second the comet covers 1.6 radians, so the trail spans about a
    // quarter of the circle. The end colour has zero alpha, which lets the tail fade out.
    comet.AddComponent<engine::TrailRenderer>(engine::TrailDef{
        .time = 0.8f, .startWidth = 0.35f, .startColor = {1.0f, 0.95f, 0.4f, 1.0f}, .endColor = {1.0f, 0.3f, 0.2f, 0.0f}});

    Object& fountain = scene.CreateObject("Sparks");
    fountain.transform().SetPosition({3.5f, -1.9f, 1.5f});
    engine::ParticleSystemDef sparks;
    // With 40 particles a second living 0.8 to 1.4 s, about 44 are alive at once after the first
    // 1.4 s.
    sparks.lifetimeMin = 0.8f;
    sparks.lifetimeMax = 1.4f;
    sparks.speedMin = 3.0f;
    sparks.speedMax = 5.0f;
    sparks.startSize = 0.45f;
    sparks.gravityModifier = 0.5f;
    sparks.rateOverTime = 40.0f;
    sparks.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    sparks.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1.0f, 0.3f, 0.1f, 0.0f});
    sparks.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    fountain.AddComponent<engine::ParticleSystem>(sparks);

    Object& sign = scene.CreateObject("Sign");
    sign.transform().SetPosition({-1.5f, 2.5f, 2.0f});
    auto& label = sign.AddComponent<engine::TextMesh>();
    label.text = "TARVO";
    label.characterSize = 1.1f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

// Sets only a size and leaves the position to the parent's layout group, so the parent should have
// one. The button is returned so that a caller can still change it, as BuildUiPanel does to lock
// one.
Object& AddButton(Scene& scene, Object& parent, const char* name, const std::string& caption, glm::vec4 color) {
    Object& b = Widget(scene, name, parent);
    b.GetComponent<ui::RectTransform>()->sizeDelta = {360.0f, 130.0f};
    b.AddComponent<ui::Image>().color = color;
    auto& button = b.AddComponent<ui::Button>();
    // The listener outlives this call, so it captures its own copy of the name rather than the
    // caller's pointer.
    const std::string logged = name;
    button.Listen(button.onClick, [logged] { engine::Log::Debug("Clicked ", logged); });
    Label(scene, b, caption, 64.0f);
    return b;
}

void AddShowcasePanel(Scene& scene) {
    Object& canvas = AddCanvas(scene);
    Object& panel = Widget(scene, "Panel", canvas);
    // Anchored to the top right corner, so the negative offsets move the panel inwards by 40.
    panel.GetComponent<ui::RectTransform>()->Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {520.0f, 420.0f});
    panel.AddComponent<ui::Image>().color = {0.10f, 0.12f, 0.20f, 0.75f};
    auto& column = panel.AddComponent<ui::VerticalLayoutGroup>();
    // The content fits the 520 by 420 panel: the width left inside the padding is 460, the title's
    // width, and the heights add up to 30 + 80 + 30 + 130 + 30 + 40 + 30 = 370.
    column.padding = {30.0f, 30.0f, 30.0f, 30.0f};
    column.spacing = 30.0f;
    column.childAlignment = {0.5f, 1.0f};
    Object& title = Widget(scene, "Title", panel);
    title.GetComponent<ui::RectTransform>()->sizeDelta = {460.0f, 80.0f};
    auto& text = title.AddComponent<ui::Text>();
    text.text = "Showcase";
    text.fontSize = 72.0f;
    AddButton(scene, panel, "PlayButton", "PLAY", {0.98f, 0.55f, 0.10f, 1.0f});
    Object& bar = Widget(scene, "Fuel", panel);
    bar.GetComponent<ui::RectTransform>()->sizeDelta = {400.0f, 40.0f};
    auto& fuel = bar.AddComponent<ui::Image>();
    fuel.color = {0.3f, 0.9f, 0.4f, 1.0f};
    fuel.fillMethod = ui::FillMethod::Horizontal;
    // Fills 260 of the bar's 400 units.
    fuel.fillAmount = 0.65f;
}

void BuildShowcase(Scene& scene) {
    AddCamera(scene, {0.0f, 1.5f, -11.0f});
    AddWorld(scene);
    AddShowcasePanel(scene);
}

void BuildUiPanel(Scene& scene) {
    AddCamera(scene, {0.0f, 1.5f, -11.0f});
    Object& canvas = AddCanvas(scene);
    // The backdrop is opaque and covers the whole canvas, so it is created first and the widgets
    // after it draw on top.
    Object& backdrop = Widget(scene, "Backdrop", canvas);
    backdrop.GetComponent<ui::RectTransform>()->Stretch();
    backdrop.AddComponent<ui::Image>().color = {0.12f, 0.14f, 0.22f, 1.0f};

    Object& menu = Widget(scene, "Menu", canvas);
    menu.GetComponent<ui::RectTransform>()->Place({0.0f, 0.5f}, {80.0f, 0.0f}, {420.0f, 700.0f});
    // Three buttons of 130, the field of 110 and three gaps of 40 take 620 of the menu's 700 units
    // in height.
    auto& column = menu.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 40.0f;
    // The column sets the width of its children, so the buttons don't keep the 360 that AddButton
    // gives them.
    column.controlChildWidth = true;
    AddButton(scene, menu, "RaceButton", "RACE", {0.98f, 0.55f, 0.10f, 1.0f});
    AddButton(scene, menu, "GarageButton", "GARAGE", {0.25f, 0.55f, 0.95f, 1.0f});
    // Same colour as the garage button, so a difference in look comes from the disabled state.
    Object& locked = AddButton(scene, menu, "LockedButton", "LOCKED", {0.25f, 0.55f, 0.95f, 1.0f});
    locked.GetComponent<ui::Button>()->interactable = false;
    Object& field = Widget(scene, "NameField", menu);
    field.GetComponent<ui::RectTransform>()->sizeDelta = {420.0f, 110.0f};
    field.AddComponent<ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.9f};
    auto& input = field.AddComponent<ui::InputField>();
    input.characterLimit = 12;
    // Both labels stretch over the same field; the input must be told which is the hint and which
    // holds the typed text.
    ui::Text& hint = Label(scene, field, "Your name", 48.0f);
    hint.color = {0.5f, 0.5f, 0.5f, 1.0f};
    ui::Text& typed = Label(scene, field, "", 48.0f);
    typed.color = {0.1f, 0.1f, 0.1f, 1.0f};
    input.placeholder = &hint;
    input.textComponent = &typed;

    Object& shop = Widget(scene, "Shop", canvas);
    shop.GetComponent<ui::RectTransform>()->Place({1.0f, 0.5f}, {-80.0f, 0.0f}, {760.0f, 520.0f});
    shop.AddComponent<ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.15f};
    shop.AddComponent<ui::Mask>();
    // Three tiles a row need 20 + 3 × 220 + 2 × 20 + 20 = 740 of the 760 units in width. The third
    // row starts 500 down in a panel 520 high, so the mask cuts off all but its top 20 units.
    auto& grid = shop.AddComponent<ui::GridLayoutGroup>();
    grid.cellSize = {220.0f, 220.0f};
    grid.cellSpacing = {20.0f, 20.0f};
    grid.padding = {20.0f, 20.0f, 20.0f, 20.0f};
    for (int i = 0; i < 9; ++i) {
        Object& tile = Widget(scene, "Tile", shop);
        auto& image = tile.AddComponent<ui::Image>();
        image.color = {0.4f + 0.06f * static_cast<float>(i), 0.8f - 0.05f * static_cast<float>(i), 0.5f, 1.0f};
        image.fillMethod = ui::FillMethod::Radial360;
        // i + 1 keeps the first tile from being empty: the fills go from 1/9 to a full circle, and
        // the third tile covers 120 degrees.
        image.fillAmount = static_cast<float>(i + 1) / 9.0f;
    }
    Object& faded = Widget(scene, "Faded", canvas);
    faded.GetComponent<ui::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 120.0f});
    // The group's alpha applies to the banner and its label together, which is why the image's own
    // colour stays opaque.
    auto& group = faded.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.5f;
    group.blocksRaycasts = false;
    faded.AddComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
    Label(scene, faded, "Faded, lets touches through", 56.0f);
}

}  // namespace

// The position goes to the virtual camera's rig, not to the main camera, whose CameraBrain follows
// the rig. Moving the view later means moving "Race Camera". Each call adds a new set of objects,
// so call it once per scene.
void AddCamera(engine::Scene& scene, glm::vec3 position) {
    engine::Object& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<engine::CameraBrain>();
    engine::Object& rig = scene.CreateObject("Race Camera");
    rig.transform().SetPosition(position);
    rig.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    rig.AddComponent<engine::VirtualCamera>().priority = 10;
    engine::Object& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
}

// The RectTransform is added here at once, so callers use GetComponent on the result without a
// null check.
engine::Object& Widget(engine::Scene& scene, const char* name, engine::Object& parent) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::ui::RectTransform>();
    return o;
}

// The text gets a child object of its own, leaving the parent free to carry an image. The parent
// needs a rectangle to stretch over.
engine::ui::Text& Label(engine::Scene& scene, engine::Object& parent, const std::string& text, float size) {
    engine::Object& o = Widget(scene, "Label", parent);
    o.GetComponent<engine::ui::RectTransform>()->Stretch();
    auto& t = o.AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

engine::Object& AddCanvas(engine::Scene& scene) {
    // Called for its effect alone: the canvas needs the scene's UI system to exist.
    engine::ui::UiSystem::Of(scene);
    engine::Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::RectTransform>();
    return canvas;
}

// Registration runs during static initialisation and only stores the builder; nothing is created
// until the builder is called with a scene.
const SceneRegistrar showcase{{"showcase", "a lit two-material mesh, a trail, particles, world text and a UI panel",
                               BuildShowcase}};
const SceneRegistrar uiPanel{{"ui-panel", "buttons in a column, a masked grid of radial fills, a text field, a faded banner",
                              BuildUiPanel}};

}  // namespace sandbox
