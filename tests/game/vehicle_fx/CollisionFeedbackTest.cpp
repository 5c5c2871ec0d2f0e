// Dust and sound rules on contacts: phases, speed, the 0.1 s rhythm, the mud filter, volumes and the rule scan.
#include <gtest/gtest.h>

#include "Core/SoundManager.h"
#include "World/FXOnCollision.h"
#include "World/SFXOnCollision.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"

namespace Tarvo {
namespace {

// Feeds hand-made contacts straight into the dust and sound components and checks what they do, so
// no physics step is needed. Dust is counted by looking up spawned objects by their tag, and the
// runner's frames only move the clock for the 0.1 s rhythm. For sounds the library is empty on
// purpose: the logged complaint about a missing name proves that a rule asked for it. Both
// fixtures tag the car "Player", so a test about another tag or layer has to change the car or the
// rule first.
struct DustFixture : ::testing::Test {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    engine::Object& ground = scene.CreateObject("Ground");
    FXOnCollision& fx = ground.AddComponent<FXOnCollision>();
    engine::Object& car = scene.CreateObject("Wheel");
    engine::BoxCollider& carCollider = car.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));

    DustFixture() {
        engine::Log::SetEcho(false);
        // The 30° tilt is a marker: a dust object that reads 0° had its rotation reset on
        // spawning, one that reads 30° kept the template's.
        engine::Templates::Register("TestDust", [](engine::Object& root) {
            root.SetTag("Dust");
            root.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
        });
        fx.m_fxDust = "TestDust";
        car.SetTag("Player");
    }
    // Only the x component carries the speed, so the length of the relative velocity equals the
    // argument. The one contact point, (2, 3), is where the dust is expected.
    engine::Collision Contact(float speed) {
        return engine::Collision{.collider = &carCollider, .points = {glm::vec2(2.0f, 3.0f)}, .pointCount = 1,
                                 .relativeVelocity = {speed, 0.0f}};
    }
    std::vector<engine::Object*> Dust() const { return scene.FindWithTag("Dust"); }
};

TEST_F(DustFixture, EnterSpawnsOneUnrotatedDustOnlyAboveTheSpeed) {
    fx.m_collisionType = CollisionType::Enter;
    fx.OnCollisionEnter(Contact(5.0f));
    EXPECT_TRUE(Dust().empty()) << "exactly the threshold is not enough";
    fx.OnCollisionEnter(Contact(5.5f));
    ASSERT_EQ(Dust().size(), 1u);
    EXPECT_EQ(Dust()[0]->transform().position(), glm::vec3(2.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(Dust()[0]->transform().eulerAngles().z, 0.0f);
    EXPECT_EQ(Dust()[0]->parent(), nullptr);
}

TEST_F(DustFixture, StaySpawnsAPairOnTheFirstContactThenAtMostOnePairATenthOfASecond) {
    fx.m_collisionType = CollisionType::Stay;
    fx.OnCollisionEnter(Contact(0.5f));
    ASSERT_EQ(Dust().size(), 2u) << "even at low speed";
    // The pair lies one unit in front of and one behind the contact. Taking the minimum and
    // maximum keeps the test free of the order in which the scene lists the two.
    const float zs[] = {Dust()[0]->transform().position().z, Dust()[1]->transform().position().z};
    EXPECT_FLOAT_EQ(std::min(zs[0], zs[1]), -1.0f);
    EXPECT_FLOAT_EQ(std::max(zs[0], zs[1]), 1.0f);
    EXPECT_NEAR(Dust()[0]->transform().eulerAngles().z, 30.0f, 1e-3f) << "the template's rotation";

    fx.OnCollisionStay(Contact(8.0f));
    EXPECT_EQ(Dust().size(), 4u) << "the first check of a lasting contact";
    runner.RunFrames(3);  // 0.05 s
    fx.OnCollisionStay(Contact(8.0f));
    EXPECT_EQ(Dust().size(), 4u);
    // Three and four frames make 7/60 s, about 0.117 s since the last accepted check, so the next
    // call is examined again.
    runner.RunFrames(4);  // past 0.1 s
    fx.OnCollisionStay(Contact(2.0f));
    EXPECT_EQ(Dust().size(), 4u) << "too slow, but the check still counts";
    // Ten frames have passed since the last pair, but only three since the slow check. The wait
    // therefore runs from the last check, not from the last dust.
    runner.RunFrames(3);
    fx.OnCollisionStay(Contact(8.0f));
    EXPECT_EQ(Dust().size(), 4u) << "within 0.1 s of the slow check";
    runner.RunFrames(4);
    fx.OnCollisionStay(Contact(8.0f));
    EXPECT_EQ(Dust().size(), 6u);
}

TEST_F(DustFixture, MudIgnoresOpponentsAndTireDustTakesAnything) {
    fx.m_collisionType = CollisionType::Enter;
    car.SetTag("Enemy");
    fx.m_type = TypeCollider::Mud;
    fx.OnCollisionEnter(Contact(10.0f));
    EXPECT_TRUE(Dust().empty());
    fx.m_type = TypeCollider::Tire;
    fx.OnCollisionEnter(Contact(10.0f));
    EXPECT_EQ(Dust().size(), 1u);
}

// The speed is well above the threshold, so only the Exit setting can be what keeps both handlers
// from spawning.
TEST_F(DustFixture, ExitComponentsSpawnNothing) {
    fx.m_collisionType = CollisionType::Exit;
    fx.OnCollisionEnter(Contact(10.0f));
    fx.OnCollisionStay(Contact(10.0f));
    EXPECT_TRUE(Dust().empty());
}

TEST(SfxRules, LayerOfAMaskIsItsHighestBit) {
    // 512 is bit 9 alone; 0x600 is bits 9 and 10, so the answer is 10. An empty mask gives -1, and
    // bit 31 must not be lost to a sign.
    const std::pair<std::uint32_t, int> cases[] = {{0u, -1}, {1u, 0}, {512u, 9}, {0x600u, 10}, {0x80000000u, 31}};
    for (auto [mask, layer] : cases) EXPECT_EQ(SFXOnCollision::LayerFromLayermask(mask), layer) << mask;
}

struct SfxFixture : ::testing::Test {
    engine::Scene scene;
    engine::Object& sounds = scene.CreateObject("Sounds");
    engine::Object& rock = scene.CreateObject("Rock");
    engine::BoxCollider& top = rock.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    engine::BoxCollider& side = rock.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    engine::RigidBody& body = rock.AddComponent<engine::RigidBody>();
    SFXOnCollision& sfx = rock.AddComponent<SFXOnCollision>();
    engine::Object& car = scene.CreateObject("Car");
    engine::BoxCollider& carCollider = car.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));

    SfxFixture() {
        engine::Log::SetEcho(false);
        sounds.AddComponent<SoundManager>().SetAudioLibrairy({});
        sfx.m_source = rock.AddComponent<engine::AudioSource>();
        sfx.m_rigidBody2D = body;
        // Only one of the rock's two colliders counts as its top side, so a contact can be aimed
        // at either kind through otherCollider.
        sfx.m_upColliders = {&top};
        car.SetTag("Player");
        car.SetLayer(8);
    }
    // Builds a rule that the fixture's car satisfies: its tag is "Player" and its layer 8 is the
    // one bit in the mask.
    static SfxTrigger Rule(const char* sound, bool upOnly = false) {
        return SfxTrigger{.sfxNames = {sound}, .tag = "Player", .layerMask = 1u << 8, .localUpOnly = upOnly};
    }
    /// Names the sound manager was asked for (none exist in its empty library, so each request logs).
    static bool Asked(const engine::LogCapture& log, const char* sound) {
        return log.Contains(std::string("There is no SFX named ") + sound);
    }
};

TEST_F(SfxFixture, VelocityAffectedVolumeIsHalfAtTenAndFullFromTwenty) {
    SfxTrigger rule = Rule("Hit");
    rule.velocityAffected = true;
    // Volume is speed / 20, capped at 1: 10 gives 0.5 and 35 still gives 1. The body moves
    // downwards here, so the size of the velocity counts and not its sign.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {10.0f, 0.5f}, {20.0f, 1.0f}, {35.0f, 1.0f}};
    for (auto [speed, volume] : cases) {
        body.SetVelocity({0.0f, -speed});
        EXPECT_FLOAT_EQ(sfx.VolumeFor(rule), volume) << speed;
    }
    rule.velocityAffected = false;
    EXPECT_FLOAT_EQ(sfx.VolumeFor(rule), 1.0f);
}

TEST_F(SfxFixture, AFailedTopSideRuleEndsTheScanForThatContact) {
    // The order matters: "Crack" has no side condition and would match by itself, but it stands
    // behind the rule that fails on the side collider.
    sfx.m_collisionTriggers = {Rule("Thud", true), Rule("Crack")};
    engine::LogCapture log;
    sfx.OnCollisionEnter(engine::Collision{.collider = &carCollider, .otherCollider = &side});
    EXPECT_FALSE(Asked(log, "Thud"));
    EXPECT_FALSE(Asked(log, "Crack")) << "later rules do not play";
    sfx.OnCollisionEnter(engine::Collision{.collider = &carCollider, .otherCollider = &top});
    EXPECT_TRUE(Asked(log, "Thud"));
    EXPECT_TRUE(Asked(log, "Crack"));
}

TEST_F(SfxFixture, CollisionRulesNeedTheTagAndTheLayerTriggerRulesOnlyTheTag) {
    SfxTrigger wrongLayer = Rule("Splash");
    wrongLayer.layerMask = 1u << 4;
    sfx.m_collisionTriggers = {wrongLayer};
    // Both lists hold the rule whose mask names layer 4 while the car is on layer 8. One capture
    // serves both calls: "Splash" is still absent after the collision, so its later request can
    // only come from the trigger.
    sfx.m_colliderTriggers = {wrongLayer, Rule("Whoosh", true)};
    engine::LogCapture log;
    sfx.OnCollisionEnter(engine::Collision{.collider = &carCollider, .otherCollider = &top});
    EXPECT_FALSE(Asked(log, "Splash"));
    sfx.OnTriggerEnter(carCollider);
    EXPECT_TRUE(Asked(log, "Splash"));
    EXPECT_TRUE(Asked(log, "Whoosh")) << "every matching trigger rule plays, top side or not";
}

}  // namespace
}  // namespace Tarvo
