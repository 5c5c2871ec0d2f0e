// Environment elements and the smaller obstacles: restyling, rock release, mode swap, floating rocks, drift.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/Level.h"
#include "World/Obstacles/AutoMoveAndDestroy.h"
#include "World/Obstacles/FloatingObject.h"
#include "World/Obstacles/IOTrapSwapper.h"
#include "World/Obstacles/MudElement.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "World/Obstacles/PhysicsRocks.h"
#include "World/Obstacles/PhysicsRocksEnviroElement.h"
#include "World/Obstacles/PhysicsTrigger.h"
#include "World/Obstacles/RockElement.h"
#include "World/Obstacles/WaterElement.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace Tarvo {
namespace {

// Places obstacle templates in a world, announces an environment or lets frames run, then checks
// what the components did to their objects. The fixture registers the content and templates and
// fills the snow entry of the asset list before a test body starts. The restyling tests place
// their objects first and announce Snow afterwards, then look the entry's names up in the material
// library or among the placed children. The other tests need no announcement: they set up a car, a
// race mode or a drifting object and watch the result.
class ElementTest : public Fixtures::WorldFixture {
protected:
    ElementTest() {
        RegisterEnvironmentContent();
        ObstacleTemplates::RegisterAll();
        Enviro snow;
        snow.enviroType = EnviroType::Snow;
        snow.mudGO = "Mud_Snow";
        snow.rockMaterial = "Mat_Rock_Snow";
        snow.physicRockMaterial = "Physic_Rock_Snow";
        snow.waterMaterial = "Mat_Water_Snow";
        snow.waterfall2D = "Waterfall_Snow";
        // The list is indexed by the enum's value, so it needs its full size before the Snow slot
        // is written; the other slots stay default-made.
        assets.listEnviroRealist.resize(7);
        assets.listEnviroRealist[static_cast<std::size_t>(EnviroType::Snow)] = snow;
    }
    // The name must be one that Instantiate can resolve, because its result is dereferenced at
    // once.
    engine::Object& Place(std::string_view name) { return *scene->Instantiate(name); }
};

TEST_F(ElementTest, AnnouncingTheEnvironmentRestylesRocksAndWater) {
    engine::Object& rocks = Place(ObstacleTemplates::kRockFall);
    engine::Object& pool = Place(ObstacleTemplates::kWaterPool);
    engine::Object& ramp = Place(ObstacleTemplates::kRamp);
    Level::OnEnviroTypeUpdate.Raise(EnviroType::Snow);

    const auto loose = engine::MaterialLibrary::Find("Physic_Rock_Snow");
    for (const auto& r : rocks.GetComponent<PhysicsRocksEnviroElement>()->m_rendererArray) {
        EXPECT_EQ(r->materials.front(), loose) << "loose rocks share the environment's material";
    }
    const auto water = engine::MaterialLibrary::Find("Mat_Water_Snow");
    EXPECT_EQ(pool.GetComponent<WaterElement>()->m_waterRenderers.front()->materials.front(), water);
    const auto& rock = ramp.GetComponent<RockElement>()->m_meshRendererList.front()->materials.front();
    const auto shared = engine::MaterialLibrary::Find("Mat_Rock_Snow");
    // The pair of checks tells a copy from a shared or an unrelated material: a different
    // instance, yet the same colour.
    EXPECT_NE(rock, shared) << "a fixed rock gets its own copy";
    EXPECT_EQ(rock->color(), shared->color());
}

TEST_F(ElementTest, MudReplacesItsPlaceholderOnTheFirstAnnouncement) {
    engine::Object& pit = Place(ObstacleTemplates::kMudPit);
    const auto placeholders = pit.GetComponentsInChildren<MudElement>();
    ASSERT_EQ(placeholders.size(), 3u);
    // Copied before the announcement: the placeholders are gone a frame later, and their pointers
    // may not be followed after that.
    const glm::vec3 at = placeholders.front()->transform().position();
    Level::OnEnviroTypeUpdate.Raise(EnviroType::Snow);
    Frames(1);
    EXPECT_TRUE(pit.GetComponentsInChildren<MudElement>().empty());
    engine::Object* mud = pit.Find("Mud_Snow");
    ASSERT_NE(mud, nullptr);
    EXPECT_EQ(mud->transform().position(), at);
}

TEST_F(ElementTest, RocksHeldUntilACarArrivesThenFall) {
    engine::Object& fall = Place(ObstacleTemplates::kRockFall);
    auto* trigger = fall.GetComponentInChildren<PhysicsTrigger>();
    ASSERT_FALSE(trigger->m_rbs.empty());
    Frames(3);
    // Measured after three frames without a car, so it is the height at which the trigger holds
    // the rock, and the baseline for the fall below.
    const glm::vec2 held = trigger->m_rbs.front()->position();
    EXPECT_EQ(trigger->m_rbs.front()->type(), engine::BodyType::Kinematic);

    // Without gravity and with no speed given, the car stays around (0, 1), so being there is
    // enough to release the rocks; it does not have to drive in.
    engine::Object& car = scene->CreateObject("Car");
    car.SetTag("Enemy");
    car.transform().SetPosition({0.0f, 1.0f, 0.0f});
    car.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.gravityScale = 0.0f});
    car.AddComponent<engine::BoxCollider>(glm::vec2{1.0f, 1.0f});
    Frames(30);
    EXPECT_TRUE(trigger->m_activated);
    // Each rock must have been let go, but only the first is measured for an actual drop.
    for (const auto& rock : trigger->m_rbs) EXPECT_EQ(rock->type(), engine::BodyType::Dynamic);
    EXPECT_LT(trigger->m_rbs.front()->position().y, held.y);
}

TEST_F(ElementTest, ModeObjectsFollowTheRaceMode) {
    struct Case {
        int cohortFakeMulti;
        bool multiActive;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        // Set before the trap is placed, and no frame runs before the checks, so the swapper has
        // to have chosen its objects by the time Instantiate returns.
        config.game.cohortFakeMulti = c.cohortFakeMulti;
        engine::Object& trap = Place(ObstacleTemplates::kIOTrap);
        const auto* swapper = trap.GetComponent<IOTrapSwapper>();
        EXPECT_EQ(swapper->m_iOModeObjects.front()->activeSelf(), c.multiActive);
        EXPECT_EQ(swapper->m_singleModeObjects.front()->activeSelf(), !c.multiActive);
        trap.Destroy();
    }
}

TEST_F(ElementTest, FloatingRocksAreReadyBeforeTheirFirstStep) {
    engine::Object& set = Place(ObstacleTemplates::kFloatingRocks);
    const auto* rocks = set.GetComponent<PhysicsRocks>();
    Frames(1);
    for (engine::Object* rock : rocks->m_singleTransform->children()) {
        const auto* floating = rock->GetComponent<FloatingObject>();
        ASSERT_NE(floating, nullptr);
        EXPECT_TRUE(floating->m_applyLocalScale);
        EXPECT_EQ(floating->m_rigidbody2D.get(), rock->GetComponent<engine::RigidBody>());
        EXPECT_FLOAT_EQ(floating->m_waterDensityMultiplier, rocks->m_waterDensityMultiplier);
        // The expected volume is read from the collider instead of being written down, so the
        // check holds for whatever size each rock was given.
        const glm::vec2 size = rock->GetComponent<engine::Collider>()->bounds().size();
        EXPECT_NEAR(floating->m_volume.x, size.x, 1e-4f);
        EXPECT_NEAR(floating->m_volume.y, size.y, 1e-4f);
    }
    // Floating, not sinking: after a while every rock is still near the surface.
    Frames(240);
    for (engine::Object* rock : rocks->m_singleTransform->children()) {
        EXPECT_GT(rock->transform().position().y, -1.2f) << rock->name();
    }
}

TEST_F(ElementTest, DriftingSceneryMovesBackAndGoesPastTheLimit) {
    engine::Object& cloud = scene->CreateObject("Cloud");
    cloud.transform().SetPosition({-19.0f, 0.0f, 0.0f});
    cloud.AddComponent<AutoMoveAndDestroy>().Init(30.0f);
    // The plain reference may not be used once the cloud is destroyed; this handle can still be
    // asked, and turns false.
    engine::Ref<engine::Object> handle = cloud;
    Frames(1);
    EXPECT_LT(cloud.transform().position().x, -19.0f);
    // Four frames in all: the first must show a move to the left from -19, and by the fourth the
    // object must be gone.
    Frames(3);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Tarvo
