// The deformable tyre: sector windows, flattening against the ground and back, probe layers, contacts, wheel changes.
#include <gtest/gtest.h>

#include <memory>

#include "Vehicle/Models/LowPolyMesh.h"
#include "Vehicle/Tire.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace Tarvo {
namespace {

// Mounts ring-shaped test tyres on a wheel at height 2 and compares the displayed vertices with
// the shared mesh as ground is put under them. Init mounts the model and sorts its vertices into
// 20 sectors; after that each drawn frame probes for ground and moves vertices 30 % of the way to
// their target. Tests therefore call Init first, then run about 30 to 60 frames to let the shape
// settle, or a single frame to see one step. Heights read from the mesh are relative to the
// wheel's centre, so ground at world height 1.6 appears as -0.4.
constexpr float kInner = 0.3f;
constexpr float kOuter = 0.5f;
constexpr int kGroundLayer = 9;
constexpr int kOpponentGroundLayer = 10;

/// A ring of vertices at the outer radius, one per 18° step starting at up, and one at the centre.
std::shared_ptr<engine::Mesh> RingMesh(float radius) {
    // The centre takes index 0, which shifts the ring by one: step k is vertex k + 1.
    std::vector<glm::vec3> v{{0.0f, 0.0f, 0.1f}};
    std::vector<std::uint32_t> tris;
    for (int k = 0; k < Tire::kSectorCount; ++k) {
        const float a = glm::radians(18.0f * static_cast<float>(k));
        // Negative sine turns the steps counter-clockwise from up, the direction in which the
        // sectors are numbered. Step 5 is at the left, step 10 at the bottom.
        v.emplace_back(-radius * std::sin(a), radius * std::cos(a), 0.1f);
        // The modulo closes the ring: the last triangle, k = 19, joins vertex 20 back to vertex 1
        // and not to a vertex 21 that does not exist.
        tris.insert(tris.end(), {0u, static_cast<std::uint32_t>(k + 1),
                                 static_cast<std::uint32_t>((k + 1) % Tire::kSectorCount + 1)});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(v);
    mesh->SetTriangles(tris);
    return mesh;
}

struct TireFixture : ::testing::Test {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    // The flattening is for what gets drawn: a renderer (its null form here) and a camera on the wheel.
    engine::Renderer& nullRenderer = scene.AddSystem<engine::Renderer>(scene);
    engine::Camera& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    std::shared_ptr<engine::Mesh> sharedMesh = RingMesh(kOuter);
    std::shared_ptr<engine::Material> sharedMaterial = std::make_shared<engine::Material>();
    GameSettings game;
    engine::Object& wheel = scene.CreateObject("Wheel");
    Tire* tire = nullptr;

    TireFixture() {
        engine::Log::SetEcho(false);
        game.groundLayerMask = 1u << kGroundLayer;
        game.aIGroundLayerMask = 1u << kOpponentGroundLayer;
        // Each instance gets the same mesh and material, so the tests can tell whether the tyre
        // works on its own copies or writes into the shared ones.
        engine::Templates::Register("TestRing", [this](engine::Object& root) {
            root.AddComponent<engine::MeshRenderer>(sharedMesh, std::vector<std::shared_ptr<engine::Material>>{sharedMaterial});
        });
        engine::Templates::Register("TestSmallRing", [](engine::Object& root) {
            root.AddComponent<engine::MeshRenderer>(RingMesh(0.4f), std::vector<std::shared_ptr<engine::Material>>{});
        });
        wheel.transform().SetPosition({0.0f, 2.0f, 0.0f});
        camera.transform().SetPosition({0.0f, 2.0f, -10.0f});
        // A kinematic wheel does not fall, so the distance to the ground is set by the slab alone.
        auto& body = wheel.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.type = engine::BodyType::Kinematic});
        wheel.AddComponent<engine::CircleCollider>(kOuter);
        tire = &wheel.AddComponent<Tire>();
        tire->rigidBody = body;
        tire->m_innerRadius = kInner;
        tire->m_outerRadius = kOuter;
    }

    UnlockableContentScriptable Item(const char* model) {
        UnlockableContentScriptable item;
        item.contentToLoad = model;
        return item;
    }

    /// A static slab on `layer` whose top is at `top`.
    engine::Object& Ground(float top, int layer) {
        engine::Object& g = scene.CreateObject("Ground");
        g.SetLayer(layer);
        // The box is 4 high, so its centre lies 2 below the wanted top.
        g.transform().SetPosition({0.0f, top - 2.0f, 0.0f});
        g.AddComponent<engine::BoxCollider>(glm::vec2(10.0f, 4.0f));
        return g;
    }

    /// Vertex of the ring at step k (1 + k in the mesh), as the tyre shows it.
    glm::vec3 Shown(int k) const { return tire->tireMesh()->vertices()[static_cast<std::size_t>(k + 1)]; }
};

struct SectorCase {
    float degrees;  // counter-clockwise from up
    int sector;
};

TEST(TireSectors, WindowsTileTheCircleAndABoundaryBelongsToTheSectorStartingThere) {
    // Sector k covers 18k - 9 up to, but not including, 18k + 9 degrees. So 9° opens sector 1,
    // -171° is 189° and opens sector 11, and 352° is past 351° and wraps round to sector 0.
    const SectorCase cases[] = {{0.0f, 0}, {8.9f, 0}, {9.0f, 1}, {-8.9f, 0}, {-9.1f, 19}, {90.0f, 5}, {171.0f, 10},
                                {180.0f, 10}, {-171.0f, 11}, {-170.9f, 11}, {350.0f, 19}, {352.0f, 0}, {-153.0f, 12}};
    for (const SectorCase& c : cases) {
        // The exact boundaries pass through radians, sine and cosine first, so they also check
        // that rounding does not push them into the sector before.
        const float a = glm::radians(c.degrees);
        EXPECT_EQ(Tire::SectorOf({-std::sin(a), std::cos(a)}), c.sector) << c.degrees << "°";
    }
    EXPECT_EQ(Tire::SectorOf({0.0f, 0.0f}), 0) << "the centre";
    EXPECT_EQ(Tire::SectorOf({0.0f, -1.0f}), 10) << "straight down sits at +180, not -180";
}

TEST_F(TireFixture, EveryVertexLandsInExactlyOneSector) {
    tire->Init(Item("TestRing"), false, game);
    std::size_t total = 0;
    for (const Tire::Beam& beam : tire->sectors()) total += beam.angleVerticesInfos.size();
    // There are 21 vertices for 20 sectors: the centre has no direction of its own, yet it must be
    // counted once, and it goes to sector 0 along with the top vertex.
    EXPECT_EQ(total, sharedMesh->vertices().size());
    ASSERT_EQ(tire->sectors().size(), 20u);
    EXPECT_EQ(tire->sectors()[10].angleVerticesInfos.front().idVertex, 11) << "the bottom vertex faces down";
}

TEST_F(TireFixture, GroundAtTheInnerRadiusGivesTheDeepestFlatteningAndLeavingItRestoresTheBase) {
    tire->Init(Item("TestRing"), false, game);
    // The slab reaches above the probes' start below the wheel: the bottom probe starts inside it.
    engine::Object& ground = Ground(2.0f - kInner + 0.05f, kGroundLayer);
    runner.RunFrames(60);
    const glm::vec3 base = sharedMesh->vertices()[11];
    // The deepest scale is 0.3 / 0.5 = 0.6, which brings the bottom vertex from -0.5 to -0.3.
    // After 60 steps of 30 % the remaining gap is far below the tolerance.
    EXPECT_NEAR(Shown(10).y, base.y * kInner / kOuter, 1e-4f);
    EXPECT_NEAR(Shown(0).y, kOuter, 1e-5f) << "the top sees no ground";
    EXPECT_FLOAT_EQ(sharedMesh->vertices()[11].y, -kOuter) << "the template's mesh is never changed";

    ground.Destroy();
    // One frame lets the slab's removal take effect before the height is read; the next one then
    // shows a single clean step back.
    runner.Frame();
    const float before = Shown(10).y;
    runner.Frame();
    EXPECT_NEAR(Shown(10).y, before + 0.3f * (base.y - before), 1e-5f) << "30 % of the way back each frame";
    runner.RunFrames(60);
    EXPECT_NEAR(Shown(10).y, base.y, 1e-4f);
    EXPECT_NEAR(Shown(10).z, base.z, 1e-6f);
}

TEST_F(TireFixture, AResetTyreUploadsNothingAndKeepsItsBaseNormalsAndBounds) {
    tire->Init(Item("TestRing"), false, game);
    // A few frames first, so that the version is read once the tyre has settled after mounting.
    runner.RunFrames(3);
    const unsigned version = tire->tireMesh()->version();
    const engine::Bounds bounds = tire->tireMesh()->bounds();
    runner.RunFrames(10);
    EXPECT_EQ(tire->tireMesh()->version(), version) << "no ground, nothing moved: no upload";

    Ground(2.0f - kInner + 0.05f, kGroundLayer);
    runner.RunFrames(30);
    EXPECT_GT(tire->tireMesh()->version(), version);
    EXPECT_EQ(tire->tireMesh()->normals(), sharedMesh->normals());
    // Flattening only pulls vertices towards the centre, so the bounds of the undeformed ring
    // still enclose the tyre and need no new computation.
    EXPECT_EQ(tire->tireMesh()->bounds().min, bounds.min);
    EXPECT_EQ(tire->tireMesh()->bounds().max, bounds.max);
}

TEST(TireHeadless, WithoutARendererTheTyreKeepsItsShapeAndStillCountsContacts) {
    engine::Log::SetEcho(false);
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    auto mesh = RingMesh(kOuter);
    engine::Templates::Register("TestHeadlessRing", [mesh](engine::Object& root) {
        root.AddComponent<engine::MeshRenderer>(mesh, std::vector<std::shared_ptr<engine::Material>>{});
    });
    engine::Object& wheel = scene.CreateObject("Wheel");
    wheel.transform().SetPosition({0.0f, 2.0f, 0.0f});
    // Dynamic, unlike the fixture's wheel, so gravity presses it onto the slab and a real contact
    // begins. The slab's top is at -0.5 + 2 = 1.5, exactly where the wheel's lower edge starts.
    auto& body = wheel.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.type = engine::BodyType::Dynamic});
    wheel.AddComponent<engine::CircleCollider>(kOuter);
    auto& tire = wheel.AddComponent<Tire>();
    tire.rigidBody = body;
    tire.m_innerRadius = kInner;
    tire.m_outerRadius = kOuter;
    GameSettings game;
    game.groundLayerMask = 1u << kGroundLayer;
    UnlockableContentScriptable item;
    item.contentToLoad = "TestHeadlessRing";
    tire.Init(item, false, game);
    engine::Object& ground = scene.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>(glm::vec2(10.0f, 4.0f));
    runner.RunFrames(120);
    EXPECT_EQ(tire.contactCount, 1) << "the wheel came to rest on the slab";
    // Compared for exact equality: even a tiny step of flattening would show.
    EXPECT_EQ(tire.tireMesh()->vertices(), mesh->vertices()) << "nobody draws it: no probes, no flattening";
}

TEST_F(TireFixture, ATyreNoCameraSeesKeepsItsShapeAndFlattensOnceInThePicture) {
    tire->Init(Item("TestRing"), false, game);
    Ground(2.0f - 0.4f, kGroundLayer);
    // Forty units to the side, the wheel is out of the camera's view while the ground is already
    // under it.
    camera.transform().SetPosition({40.0f, 2.0f, -10.0f});
    runner.RunFrames(30);
    EXPECT_EQ(tire->tireMesh()->vertices(), sharedMesh->vertices()) << "off the screen: no probes, no flattening";

    camera.transform().SetPosition({0.0f, 2.0f, -10.0f});
    runner.RunFrames(60);
    EXPECT_NEAR(Shown(10).y, -0.4f, 2e-3f);
}

TEST_F(TireFixture, GroundInsideTheRingFlattensTheTyreToTheGroundLine) {
    tire->Init(Item("TestRing"), false, game);
    Ground(2.0f - 0.4f, kGroundLayer);
    runner.RunFrames(60);
    // The ground line at -0.4 lies between the inner radius 0.3 and the outer 0.5, so no limit
    // applies and the vertex ends on the ground itself.
    EXPECT_NEAR(Shown(10).y, -0.4f, 2e-3f);
}

TEST_F(TireFixture, OpponentAndPlayerTyresProbeTheirOwnLayers) {
    Ground(2.0f - 0.4f, kOpponentGroundLayer);
    tire->Init(Item("TestRing"), false, game);
    runner.RunFrames(30);
    EXPECT_NEAR(Shown(10).y, -kOuter, 1e-5f) << "the player's tyre ignores the opponents' ground";

    // A second Init on the same wheel switches it to the opponents' mask. The slab has not moved,
    // so the mask alone makes the difference.
    tire->Init(Item("TestRing"), true, game);
    EXPECT_EQ(tire->ownLayerMask(), game.aIGroundLayerMask);
    runner.RunFrames(30);
    EXPECT_NEAR(Shown(10).y, -0.4f, 2e-3f);
}

TEST_F(TireFixture, AnOpponentTyreIsGreyAndTranslucentWithoutTouchingTheSharedMaterial) {
    game.opponentSaturation = 0.5f;
    game.opponentOpacity = 0.6f;
    tire->Init(Item("TestRing"), true, game);
    auto* renderer = tire->mountedModel()->GetComponent<engine::MeshRenderer>();
    const engine::Material& m = *renderer->materials.front();
    EXPECT_EQ(m.blend(), engine::BlendMode::Transparent);
    EXPECT_EQ(m.renderQueue(), 3000);
    // White paint at saturation 0.5 becomes mid grey, and the opacity goes into alpha. The
    // renderer must hold its own material for this, or each tyre using the shared one would turn
    // grey too.
    EXPECT_EQ(m.color(), glm::vec4(0.5f, 0.5f, 0.5f, 0.6f));
    EXPECT_EQ(sharedMaterial->blend(), engine::BlendMode::Opaque);
    EXPECT_EQ(sharedMaterial->color(), glm::vec4(1.0f));
}

TEST_F(TireFixture, ChangingTheWheelMountsTheNewModelWithItsOwnTable) {
    tire->Init(Item("TestRing"), false, game);
    engine::Object* first = tire->mountedModel();
    tire->Init(Item("TestSmallRing"), false, game);
    // The old model is only marked for removal at this point and no frame has run, which is why
    // its pointer can still be read.
    EXPECT_TRUE(first->isDestroying());
    EXPECT_NE(tire->mountedModel(), first);
    // The sector table must be rebuilt from the new mesh. With the old one the base would still be
    // -0.5.
    EXPECT_NEAR(tire->sectors()[10].angleVerticesInfos.front().basePos.y, -0.4f, 1e-6f);
    Ground(2.0f - kInner + 0.05f, kGroundLayer);
    runner.Frame();
    // The target is -0.4 × 0.6 = -0.24, and one step covers 30 % of the 0.16 to it, giving -0.352.
    EXPECT_NEAR(Shown(10).y, -0.4f + 0.3f * (-0.4f * kInner / kOuter + 0.4f), 1e-5f) << "deforms from the first frame";
}

TEST_F(TireFixture, TheWheelGetsItsOwnMaterialAndItsFriction) {
    // Set before Init, because Init takes the tyre's own physics material from what the collider
    // has at that moment.
    wheel.GetComponent<engine::CircleCollider>()->SetMaterial(engine::PhysicsMaterial{.friction = 0.7f, .bounciness = 0.2f});
    tire->Init(Item("TestRing"), false, game);
    EXPECT_EQ(tire->tirePhysicsMaterial(), (engine::PhysicsMaterial{.friction = 0.7f, .bounciness = 0.2f}));
    // Changes the friction alone; the bounciness taken over from the collider must stay at 0.2.
    tire->SetFriction(10.0f);
    EXPECT_FLOAT_EQ(wheel.GetComponent<engine::CircleCollider>()->effectiveMaterial().friction, 10.0f);
    EXPECT_FLOAT_EQ(wheel.GetComponent<engine::CircleCollider>()->effectiveMaterial().bounciness, 0.2f);
}

TEST_F(TireFixture, TwoContactsCountDownAndTheTagEmptiesWithTheLast) {
    engine::Object& rock = scene.CreateObject("Rock");
    rock.SetTag("Rock");
    auto& rockCollider = rock.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    engine::Object& bridge = scene.CreateObject("Plank");
    bridge.SetTag("Bridge");
    auto& bridgeCollider = bridge.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    // The calls go through the base class and reach the tyre's overrides, with no physics step
    // that could add contacts of its own.
    engine::Component& asComponent = *tire;
    asComponent.OnCollisionEnter(engine::Collision{.collider = &rockCollider});
    asComponent.OnCollisionEnter(engine::Collision{.collider = &bridgeCollider});
    EXPECT_EQ(tire->contactCount, 2);
    EXPECT_EQ(tire->contactType, "Bridge") << "the one that began last";
    // The older contact ends first. The tag names the latest beginning, so it stays while one
    // contact is left.
    asComponent.OnCollisionExit(engine::Collision{.collider = &rockCollider});
    EXPECT_EQ(tire->contactCount, 1);
    EXPECT_EQ(tire->contactType, "Bridge");
    asComponent.OnCollisionExit(engine::Collision{.collider = &bridgeCollider});
    EXPECT_EQ(tire->contactCount, 0);
    EXPECT_EQ(tire->contactType, "");
}

}  // namespace
}  // namespace Tarvo
