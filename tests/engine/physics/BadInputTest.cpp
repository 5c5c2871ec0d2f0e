// Values from content and input that Box2D would assert on (and abort the process) are refused by the physics
// layer with a logged error; the world steps on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PhysicsFixtures.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider.h"

using namespace physics_test;

namespace {

// Stands in for values such as 1e39, which exceed the largest float (about 3.4e38) and so reach
// the physics layer as infinity.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Needs rows of its own: NaN compares false with everything, so a check like x > limit would let
// it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadInput {
    const char* what;
    std::function<void(Scene&)> make;  // builds the bad thing; the test then steps the world
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadInput; without it a failing case is printed as raw bytes.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.what; }

class PhysicsBadInput : public PhysicsTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PhysicsBadInput, IsRefusedWithAnErrorAndTheWorldStepsOn) {
    Log::SetEcho(false);
    // Has to exist before make runs, since a refusal may be logged right inside that call.
    LogCapture log;
    Scene scene;
    HeadlessRunner run(scene, kStep);
    MakeBox(scene, "Ground", {0.0f, -1.0f}, {50.0f, 1.0f}, {.type = BodyType::Static});
    // The witness: it starts at x = -10, clear of the other objects, and comes to rest near y = 0
    // (ground top -0.5 plus radius 0.5). Anything below 1 proves that it fell.
    Object& ball = MakeBall(scene, "Ball", {-10.0f, 2.0f}, 0.5f);
    GetParam().make(scene);
    run.RunFrames(90);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().what << (log.lines().empty() ? "" : ": " + log.lines().front().text);
    EXPECT_LT(ball.transform().position().y, 1.0f) << "the rest of the world still falls";
    Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsBadInput,
    ::testing::Values(
        BadInput{"a body placed at 1e39 (infinity)",
                 [](Scene& s) { MakeBall(s, "Far", {kInf, 3.0f}, 0.5f); },
                 "Rigid body placed outside the world, held at the origin: Far"},
        BadInput{"a body placed at NaN", [](Scene& s) { MakeBall(s, "Lost", {kNaN, 3.0f}, 0.5f); },
                 "Rigid body placed outside the world"},
        BadInput{"a body moved to 1e30",
                 [](Scene& s) {
                     // The body starts out valid, so what gets refused is the later move and not
                     // the creation. It keeps its old place, whereas a body created at a bad
                     // position is held at the origin.
                     Object& o = MakeBall(s, "Moved", {5.0f, 3.0f}, 0.5f);
                     // 1e30 is finite, so a test for infinity and NaN alone would not catch it;
                     // the range has to be checked too.
                     o.transform().SetPosition({1e30f, 0.0f, 0.0f});
                 },
                 "Rigid body moved outside the world, left where it was: Moved"},
        BadInput{"a mass of 1e39",
                 [](Scene& s) { MakeBall(s, "Heavy", {5.0f, 3.0f}, 0.5f).GetComponent<RigidBody>()->SetMass(kInf); },
                 "Rigid body mass out of range, its colliders' densities kept: Heavy"},
        BadInput{"collider points of 1e30",
                 [](Scene& s) {
                     Object& o = s.CreateObject("Ramp");
                     // One bad point among good ones. Leaving it out keeps (0, 0) and (1, 1),
                     // which enclose no area, so that remainder must not reach Box2D as a polygon
                     // either.
                     o.AddComponent<PolygonCollider>(std::vector<glm::vec2>{{0, 0}, {1e30f, 0}, {1, 1}});
                 },
                 "Collider points outside the world or not finite, left out: Ramp"},
        BadInput{"a scale of 1e20",
                 [](Scene& s) {
                     Object& o = s.CreateObject("Huge");
                     // Set before the collider is added, so that its first build already meets the
                     // huge size.
                     o.transform().SetLocalScale(glm::vec3(1e20f));
                     o.AddComponent<BoxCollider>(glm::vec2(1.0f, 1.0f));
                 },
                 "not built: Huge"},
        BadInput{"a NaN force",
                 [](Scene& s) { MakeBall(s, "Pushed", {5.0f, 3.0f}, 0.5f).GetComponent<RigidBody>()->AddForce({kNaN, 0.0f}); },
                 "Rigid body refused a non-finite or out-of-world force: Pushed"},
        BadInput{"an infinite torque",
                 [](Scene& s) { MakeBall(s, "Spun", {5.0f, 3.0f}, 0.5f).GetComponent<RigidBody>()->AddTorque(kInf); },
                 "Rigid body refused a non-finite or out-of-world torque: Spun"},
        BadInput{"a ray from NaN",
                 [](Scene& s) { EXPECT_FALSE(PhysicsWorld::Of(s).Raycast({kNaN, 0.0f}, {0.0f, -1.0f}, 10.0f)); },
                 "Ray cast from outside the world or not finite, refused"}));

}  // namespace
