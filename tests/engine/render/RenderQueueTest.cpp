/*
 * Checks which draw items a headless renderer records for a frame, with no window or GL context:
 * their order by depth and blend mode, the pairing of submeshes with materials, and an empty list
 * when the scene has no camera. The fixture sets up a scene with a camera and one shared box mesh;
 * a test adds objects, runs a frame and then reads lastFrame(), in that order, because items are
 * gathered only while a frame runs. The final test looks at Material alone.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Queues : ::testing::Test {
    Scene scene;
    // Members are initialised in declaration order, and both this reference and the runner are
    // built from scene, so scene has to stay above them.
    Renderer& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
    HeadlessRunner runner{scene};
    std::shared_ptr<Mesh> box = MeshFactory::Box(glm::vec3(1));
    // The camera keeps its default transform, so the depths a test expects equal the z values it
    // passes to Add.
    Queues() { scene.CreateObject("Camera").AddComponent<Camera>(); }
    void Add(float z, std::shared_ptr<Material> material) {
        Object& o = scene.CreateObject("Box");
        o.transform().SetPosition({0, 0, z});
        o.AddComponent<MeshRenderer>(box, std::vector<std::shared_ptr<Material>>{std::move(material)});
    }
    std::vector<float> WorldDepths() const {
        std::vector<float> out;
        for (const DrawItem& item : renderer.lastFrame().passes[FrameData::World].items) out.push_back(item.depth);
        return out;
    }
};

TEST_F(Queues, OpaqueFrontToBackThenTransparentBackToFront) {
    auto solid = std::make_shared<Material>();
    auto glass = std::make_shared<Material>(MaterialDef{.blend = BlendMode::Transparent});
    // Added in mixed order so that insertion order cannot pass. The solids come out nearest first
    // as 5, 20, then the glass farthest first as 30, 10, since blending needs what lies behind
    // already drawn.
    Add(30, glass);
    Add(20, solid);
    Add(10, glass);
    Add(5, solid);
    runner.Frame();
    EXPECT_EQ(WorldDepths(), (std::vector<float>{5, 20, 30, 10}));
}

TEST_F(Queues, EachSubMeshDrawsWithItsOwnMaterialAndUnmatchedOnesAreSkipped) {
    Object& o = scene.CreateObject("Wheel");
    o.transform().SetPosition({0, 0, 10});
    auto prism = MeshFactory::Prism(8, 1, 1);
    auto tread = std::make_shared<Material>(MaterialDef{.name = "Tread"});
    // One material for a mesh with more than one submesh: only submesh 0 finds a partner, so the
    // first frame yields a single item.
    auto& r = o.AddComponent<MeshRenderer>(prism, std::vector<std::shared_ptr<Material>>{tread});
    runner.Frame();
    EXPECT_EQ(renderer.lastFrame().passes[FrameData::World].items.size(), 1u);
    // Changing the list on the live component is enough; the next frame pairs the new entry with
    // submesh 1.
    r.materials.push_back(std::make_shared<Material>(MaterialDef{.name = "Cap"}));
    runner.Frame();
    const auto& items = renderer.lastFrame().passes[FrameData::World].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].material->name(), "Tread");
    EXPECT_EQ(items[1].material->name(), "Cap");
    EXPECT_EQ(items[1].subMesh, 1);
}

TEST(Renderer, WithoutACameraDrawsNothingAndSaysSoOnce) {
    Scene scene;
    Renderer& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
    LogCapture log;
    // Three frames, yet one message: the warning must not repeat every frame.
    HeadlessRunner(scene).RunFrames(3);
    EXPECT_EQ(log.Count("Renderer: no camera, drawing nothing"), 1);
    EXPECT_EQ(renderer.stats().drawItems, 0);
}

TEST(MaterialProperties, NamedValuesWithFallbacks) {
    Material m;
    EXPECT_FLOAT_EQ(m.GetFloat("_Saturation", 1.0f), 1.0f);
    m.SetFloat("_Speed", 2.5f);
    m.SetFloat("_Speed", 3.0f);
    m.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(m.GetFloat("_Speed"), 3.0f);
    EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(m.HasProperty("_Speed"));
    EXPECT_FALSE(m.HasProperty("_Opacity"));
    EXPECT_EQ(m.renderQueue(), 2000);
    // The queue follows the blend mode, moving from 2000 to 3000 without being set itself.
    m.SetBlend(BlendMode::Transparent);
    EXPECT_EQ(m.renderQueue(), 3000);
}

}  // namespace
}  // namespace engine
