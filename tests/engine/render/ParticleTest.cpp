/*
 * Checks particle emission, ageing and drawing with exact counts. Some tests run a playing emitter
 * through runner frames of 0.1 s; others switch off playOnAwake and use Emit and Simulate, so they
 * control each birth and each time step. Speeds and lifetimes are given equal minimum and maximum
 * where a result must not depend on chance.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// The scene owns the emitter, so the returned reference is valid only while the scene lives.
ParticleSystem& Emitter(Scene& scene, ParticleSystemDef def) {
    return scene.CreateObject("Emitter").AddComponent<ParticleSystem>(std::move(def));
}

TEST(Particles, RateOverTimeEmitsAtASteadyCountAndLifetimesEndThem) {
    Scene scene;
    HeadlessRunner runner(scene, 0.1);
    auto& p = Emitter(scene, {.lifetimeMin = 1.0f, .lifetimeMax = 1.0f, .rateOverTime = 20.0f});
    runner.RunFrames(5);
    // Five frames of 0.1 s at 20 a second make 10, and none has reached its 1 s lifetime yet.
    EXPECT_EQ(p.particleCount(), 10);
    runner.RunFrames(20);
    // Steady state: a second's worth alive (one of them is being born as the oldest dies).
    EXPECT_NEAR(p.particleCount(), 20, 2);
    for (const auto& particle : p.particles()) EXPECT_LT(particle.age, particle.lifetime);
}

TEST(Particles, StopWithOrWithoutClearing) {
    Scene scene;
    HeadlessRunner runner(scene, 0.1);
    auto& p = Emitter(scene, {.lifetimeMin = 0.5f, .lifetimeMax = 0.5f, .rateOverTime = 10.0f});
    runner.RunFrames(3);
    ASSERT_GT(p.particleCount(), 0);
    p.Stop();
    EXPECT_TRUE(p.isPlaying()) << "live particles finish their lives";
    // Six frames are 0.6 s, longer than the 0.5 s lifetime, so even the youngest particle is gone.
    // Only then does isPlaying turn false.
    runner.RunFrames(6);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    runner.RunFrames(3);
    p.Stop(true);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST(Particles, BurstsRespectTheMaximumAndNonLoopingSystemsEnd) {
    Scene scene;
    HeadlessRunner runner(scene, 0.1);
    auto& p = Emitter(scene, {.duration = 0.3f, .looping = false, .lifetimeMin = 5, .lifetimeMax = 5,
                              .rateOverTime = 10.0f, .maxParticles = 50});
    // The 5 s lifetime outlasts this 1 s run, so the count shows births alone and emission must
    // have ended at 0.3 s.
    runner.RunFrames(10);
    EXPECT_EQ(p.particleCount(), 3) << "0.3 s at 10 a second";
    EXPECT_FALSE(p.isEmitting());
    // Emit works after the system has stopped emitting. 3 alive plus 100 would be 103, cut to the
    // maximum of 50.
    p.Emit(100);
    EXPECT_EQ(p.particleCount(), 50);
}

TEST(Particles, GravityPullsDownAndWorldParticlesStayWhenTheEmitterMoves) {
    Scene scene;
    auto& p = Emitter(scene, {.playOnAwake = false, .speedMin = 0, .speedMax = 0, .gravityModifier = 1.0f});
    p.Emit(1);
    p.transform().SetPosition({100, 0, 0});
    p.Simulate(1.0f);
    ASSERT_EQ(p.particleCount(), 0) << "lifetime 1 s: gone after a second";
    // Born after the move, so it starts at x = 100. With zero start speed gravity is the only
    // source of velocity: 9.81 times 0.5 s gives 4.905 downward.
    p.Emit(1);
    p.Simulate(0.5f);
    ASSERT_EQ(p.particleCount(), 1);
    EXPECT_FLOAT_EQ(p.particles()[0].position.x, 100.0f);
    EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);
}

TEST(Particles, ColourAndSizeOverLifetimeShapeTheQuads) {
    Scene scene;
    auto& p = Emitter(scene, {.playOnAwake = false, .lifetimeMin = 2, .lifetimeMax = 2, .speedMin = 0,
                              .speedMax = 0, .startSize = 1.0f,
                              .colorOverLifetime = ColorGradient::Between({1, 1, 1, 1}, {1, 0, 0, 0}),
                              .sizeOverLifetime = Curve::Linear(0, 1, 1, 0)});
    p.Emit(1);
    p.Simulate(1.0f);  // half way through its life
    DrawList list;
    // The two vectors are the right and up directions in which the quad is spread.
    p.AppendGeometry(list, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(list.vertices().size(), 4u);
    // At age 1 of 2 the gradient is half way: alpha and green have both gone from 1 to 0.5.
    EXPECT_NEAR(list.vertices()[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(list.vertices()[0].color.g, 0.5f, 1e-4f);
    // The size curve halves the start size of 1. Vertices 0 and 3 share an edge of the quad, so
    // they are 0.5 apart; a diagonal would be about 0.707.
    EXPECT_NEAR(glm::distance(list.vertices()[0].position, list.vertices()[3].position), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
