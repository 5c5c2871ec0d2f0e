/*
 * Runs a trail on an object that slides one metre per 0.1 s frame, and checks which points it
 * keeps and what ribbon it builds from them. Each frame moves the object and then lets the trail
 * lay a point and drop those past their lifetime. Switching emission off stops new points only,
 * while the old ones go on ageing.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

/// Moves right one metre a frame.
class Slider : public Component {
protected:
    void Update() override { transform().Translate({1, 0, 0}); }
};

struct TrailFixture : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene, 0.1};
    Object& mover = scene.CreateObject("Mover");
    // One metre a frame exceeds the minimum distance of 0.5 m, so every emitting frame lays a
    // point.
    TrailRenderer& trail = mover.AddComponent<TrailRenderer>(TrailDef{.time = 0.35f, .minVertexDistance = 0.5f});
    TrailFixture() { mover.AddComponent<Slider>(); }
};

TEST_F(TrailFixture, PointsExpireAfterTheirLifetime) {
    runner.RunFrames(10);
    // Points laid at 0.7 .. 1.0 s are younger than 0.35 s at 1.0 s; older ones are gone.
    ASSERT_EQ(trail.points().size(), 4u);
    EXPECT_NEAR(trail.points().front().time, 0.7f, 1e-4f);
    // Ten metres after ten frames: the trail samples after the move of the same frame.
    EXPECT_FLOAT_EQ(trail.points().back().position.x, 10.0f);
}

TEST_F(TrailFixture, StoppingEmissionLetsTheTrailDieOut) {
    runner.RunFrames(5);
    trail.SetEmitting(false);
    runner.RunFrames(2);
    // At 0.7 s only the points from 0.4 and 0.5 s are younger than 0.35 s; by 0.9 s those have
    // expired too.
    EXPECT_EQ(trail.points().size(), 2u);
    runner.RunFrames(2);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(TrailFixture, RibbonWidthAndColourRunFromStartToEnd) {
    trail.def.startWidth = 1.0f;
    trail.def.endWidth = 0.0f;
    trail.SetEmitting(false);
    trail.Sample(0.0f);  // nothing laid while off
    EXPECT_TRUE(trail.points().empty());
    trail.SetEmitting(true);
    runner.RunFrames(3);
    trail.SetEmitting(false);
    DrawList list;
    // The time passed in is that of the third frame, so the newest point has age zero. Vertices
    // come in pairs from oldest to newest: 0 and 1 are the tail, 4 and 5 the head.
    trail.AppendGeometry(list, {0, 0, 1}, 0.3f);
    ASSERT_EQ(list.vertices().size(), 6u);  // three points, two edges each
    const auto& v = list.vertices();
    EXPECT_NEAR(glm::distance(v[4].position, v[5].position), 1.0f, 1e-4f) << "newest point: full width";
    EXPECT_FLOAT_EQ(v[4].color.a, 1.0f);
    EXPECT_LT(glm::distance(v[0].position, v[1].position), 0.5f) << "oldest point narrows";
    EXPECT_LT(v[0].color.a, 0.5f) << "and fades";
}

}  // namespace
}  // namespace engine
