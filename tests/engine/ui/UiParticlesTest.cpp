/*
 * Checks that a particle burst behaves as a graphic of the canvas: scaled from metres to canvas
 * units, placed at its pivot, and drawn between its siblings. One test emits particles, advances
 * them by hand, and compares the layout order, the vertices and the hit result.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Emits nothing by itself, as it neither plays on awake nor has a rate, so the particle count
// depends on Emit alone. Equal minimum and maximum values take the randomness out of speed and
// lifetime, which allows exact positions.
ParticleSystemDef Burst() {
    ParticleSystemDef def;
    def.playOnAwake = false;
    def.rateOverTime = 0.0f;
    def.speedMin = def.speedMax = 2.0f;  // metres per second, straight up (no cone)
    def.coneAngle = 0.0f;
    def.lifetimeMin = def.lifetimeMax = 1.0f;
    def.startSize = 0.3f;
    return def;
}

TEST(UiParticlesTest, ABurstFliesInCanvasUnitsFromThePivotAndDrawsInCanvasOrder) {
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    ui.SetViewport({1920, 1080});
    HeadlessRunner runner{scene};
    Object& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    Object& panel = scene.CreateObject("Panel", &root);
    panel.AddComponent<RectTransform>().Stretch();
    auto& panelImage = panel.AddComponent<Image>();
    Object& coins = scene.CreateObject("Coins", &root);
    coins.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& burst = coins.AddComponent<UiParticles>(Burst());
    Object& cover = scene.CreateObject("Cover", &root);
    cover.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {10, 10});
    auto& coverImage = cover.AddComponent<Image>();

    burst.Emit(5);
    // Time is advanced directly rather than by running frames, so the age is exactly half a
    // second.
    burst.Simulate(0.5f);
    ASSERT_EQ(burst.particleCount(), 5);
    const auto& nodes = ui.Layout();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].graphic, &panelImage);
    EXPECT_EQ(nodes[1].graphic, &burst) << "above the panel drawn before it";
    EXPECT_EQ(nodes[2].graphic, &coverImage) << "under a later sibling";
    DrawList list;
    burst.Draw(list, nodes[1].rect, CanvasTransform{}, 1.0f);
    // Five particles of four vertices each.
    ASSERT_EQ(list.vertices().size(), 20u);
    // 2 m/s for 0.5 s is a metre up: 100 canvas units above the pivot (960, 540), 30 units across.
    EXPECT_NEAR(list.vertices()[0].position.x, 960.0f - 15.0f, 1e-3f);
    EXPECT_NEAR(list.vertices()[0].position.y, 640.0f - 15.0f, 1e-3f);
    EXPECT_FALSE(burst.raycastTarget);
    // This is canvas point (960, 640), the middle of the drawn burst, so the panel is found
    // through the particles.
    EXPECT_EQ(ui.GraphicAt({960, 1080 - 640}), &panelImage) << "particles catch no touches";
    // Brings the age to 1.1 s, beyond the lifetime of 1 s.
    burst.Simulate(0.6f);
    EXPECT_EQ(burst.particleCount(), 0) << "past their lifetime";
}

}  // namespace
}  // namespace engine::ui
