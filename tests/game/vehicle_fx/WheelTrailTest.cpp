// The wheel trail pool: ten trails at the scene's root, none for an eleventh request, freed trails handed out again.
#include <gtest/gtest.h>

#include <algorithm>

#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/WheelTrailManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Tarvo {
namespace {

// Checks that a pool hands out its trails, runs dry and takes freed trails back. The fixture owns
// a scene, a runner that steps it and one WheelTrailManager. Tests claim trails through Take() and
// free them by clearing isUsed. The test without a template builds its own scene, because it must
// change the pool before the pool wakes.
struct PoolFixture : ::testing::Test {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    WheelTrailManager* pool = nullptr;

    PoolFixture() {
        engine::Log::SetEcho(false);
        RegisterVehicleContent();
        pool = &scene.CreateObject("Trails").AddComponent<WheelTrailManager>();
    }
    Trail* Take() {
        Trail* t = pool->GetWheel();
        // The isUsed flag holds a trail for its taker; the tests clear it to give the trail back.
        if (t != nullptr) t->isUsed = true;
        return t;
    }
};

TEST_F(PoolFixture, TheEleventhRequestGetsNoneAndAFreedTrailIsHandedOutAgain) {
    ASSERT_EQ(pool->wheelTrails().size(), 10u);
    std::vector<Trail*> taken;
    for (int i = 0; i < 10; ++i) taken.push_back(Take());
    EXPECT_EQ(std::ranges::count(taken, nullptr), 0);
    EXPECT_EQ(pool->GetWheel(), nullptr);
    // A vehicle going away frees its two trails; the next vehicle gets them, first in pool order first.
    taken[6]->isUsed = false;
    taken[3]->isUsed = false;
    // Trail 6 was freed before trail 3, yet 3 comes back first, so the order of freeing does not
    // count.
    EXPECT_EQ(Take(), taken[3]);
    EXPECT_EQ(Take(), taken[6]);
    EXPECT_EQ(pool->GetWheel(), nullptr);
}

TEST_F(PoolFixture, TrailsLiveAtTheRootAndFollowTheirAnchorsPositionOnly) {
    for (const auto& t : pool->wheelTrails()) EXPECT_EQ(t->object().parent(), nullptr);
    engine::Object& anchor = scene.CreateObject("Anchor");
    anchor.transform().SetPosition({3.0f, 1.0f, -0.5f});
    anchor.transform().SetEulerAngles({0.0f, 0.0f, 40.0f});
    Trail* trail = Take();
    trail->LinkConstraints(anchor.transform());
    runner.Frame();
    EXPECT_EQ(trail->transform().position(), anchor.transform().position());
    // The anchor is turned 40 degrees about z, so a trail that copied rotation would fail here.
    EXPECT_FLOAT_EQ(trail->transform().eulerAngles().z, 0.0f);
    trail->Emit(true);
    EXPECT_TRUE(trail->trailRenderer->emitting());
    trail->isUsed = false;
    anchor.transform().SetPosition({5.0f, 1.0f, 0.0f});
    runner.Frame();
    EXPECT_EQ(trail->target(), &anchor) << "a free trail keeps its last link";
}

TEST(PoolWithoutTemplate, AMissingTrailTemplateLeavesAnEmptyPool) {
    engine::Log::SetEcho(false);
    engine::Scene scene;
    engine::Object& o = scene.CreateDormantRoot("Trails");
    auto& pool = o.AddComponent<WheelTrailManager>();
    // The name must be set while the object is dormant; waking it is what makes the pool look the
    // template up and log the missing name.
    pool.m_trailTemplate = "NoSuchTrail";
    engine::LogCapture log;
    scene.WakeDormantRoot(o);
    EXPECT_EQ(pool.GetWheel(), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchTrail"));
}

}  // namespace
}  // namespace Tarvo
