// A batch of ray casts (a tyre's fan of probes) hits exactly what the same rays cast one by one hit, to the
// bit: chain ground and its vertices, polygons, boxes, circles, probes that start inside a shape, misses,
// ties at equal distance, colliders off the mask in the fan's box, bodies on the move, and refused rays.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider.h"

using namespace physics_test;

namespace {

constexpr std::uint32_t kGround = 1u << Physics::kTerrainLayer;
constexpr float kInner = 0.35f;  // m: the probes' start, as on the shipped wheels
constexpr float kOuter = 0.55f;  // m
constexpr float kDegToRad = 0.017453292519943295f;

/// The tyre's fan: 20 probes from the inner radius out to the outer one, turned by `degrees`.
std::vector<RaySegment> Fan(glm::vec2 centre, float degrees, float inner = kInner, float outer = kOuter) {
    std::vector<RaySegment> fan;
    for (int k = 0; k < 20; ++k) {
        const float a = (degrees + static_cast<float>(k) * 18.0f) * kDegToRad;
        const glm::vec2 d{-std::sin(a), std::cos(a)};
        fan.push_back({centre + d * inner, d, outer - inner});
    }
    return fan;
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(glm::vec2 a, glm::vec2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

std::string Name(const std::optional<RaycastHit>& hit) {
    return hit ? hit->object->name() : "nothing";
}

class RayBatch : public PhysicsTest {
protected:
    Scene scene;
    HeadlessRunner run{scene, kStep};
    PhysicsWorld& world = PhysicsWorld::Of(scene);

    /// Casts the rays one by one, then as a batch, and expects the same hits to the bit; returns the single
    /// ones.
    std::vector<std::optional<RaycastHit>> ExpectSameHits(const std::vector<RaySegment>& rays,
                                                          const std::string& where,
                                                          std::uint32_t mask = kGround) {
        std::vector<std::optional<RaycastHit>> single;
        for (const RaySegment& r : rays)
            single.push_back(world.Raycast(r.origin, r.direction, r.distance, mask));
        std::vector<std::optional<RaycastHit>> batched(rays.size());
        world.RaycastBatch(rays, batched, mask);
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const auto& a = single[i];
            const auto& b = batched[i];
            const std::string probe = where + ", probe " + std::to_string(i);
            EXPECT_EQ(a.has_value(), b.has_value()) << probe << ": " << Name(a) << " one by one, " << Name(b);
            if (!a || !b) continue;
            EXPECT_EQ(a->collider, b->collider) << probe << ": " << Name(a) << " one by one, " << Name(b);
            EXPECT_EQ(a->rigidBody, b->rigidBody) << probe;
            EXPECT_EQ(a->object, b->object) << probe;
            EXPECT_TRUE(SameBits(a->point, b->point)) << probe;
            EXPECT_TRUE(SameBits(a->normal, b->normal)) << probe;
            EXPECT_TRUE(SameBits(a->distance, b->distance)) << probe;
            EXPECT_TRUE(SameBits(a->fraction, b->fraction)) << probe;
        }
        return single;
    }

    Object& Static(std::string name, int layer = Physics::kTerrainLayer) {
        Object& o = scene.CreateObject(std::move(name));
        o.SetLayer(layer);
        return o;
    }
    Object& Box(std::string name, glm::vec2 at, glm::vec2 size, int layer = Physics::kTerrainLayer,
                bool trigger = false) {
        Object& o = MakeStaticBox(scene, std::move(name), at, size, trigger);
        o.SetLayer(layer);
        return o;
    }
};

enum class Seen { Nothing, Hit, Inside };

struct FanCase {
    const char* what;
    glm::vec2 centre;
    float degrees;
    Seen seen;           // what the probes one by one must see, so that the case tests what it says
    const char* object;  // a hit's object name starts with this
};

TEST_F(RayBatch, AFanHitsWhatItsProbesHitOneByOne) {
    // Rolling chain hills, then one of each shape along the flat beyond them.
    MakeChainGround(scene, GroundOutline(102, 1.0f, 1.0f, 12.0f));
    Static("Ledge").AddComponent<ChainCollider>(
        std::vector<glm::vec2>{{110, 0}, {111, 0}, {112, 0}, {112, -1}, {110, -1}}, true);
    Static("Wedge").AddComponent<PolygonCollider>(std::vector<glm::vec2>{{120, 0}, {123, 0}, {120, 3}});
    Box("Box", {130, 1}, {2, 2});
    Object& ball = Static("Ball");
    ball.transform().SetPosition({140, 1, 0});
    ball.AddComponent<CircleCollider>(1.0f);
    Box("TwinA", {150, 1}, {2, 2});  // one on the other: every probe ties
    Box("TwinB", {150, 1}, {2, 2});
    Box("SideLeft", {159, 1}, {2, 2});  // sharing an edge under the probe straight down
    Box("SideRight", {161, 1}, {2, 2});
    // A car's own wheel and chassis fill the fan's box off the ground mask, over a slab that is on it.
    Box("Slab", {170, -1}, {6, 2});
    Box("Chassis", {170, 1}, {3, 1}, 0);
    Object& wheel = Static("Wheel", 0);
    wheel.transform().SetPosition({170, 0.45f, 0});
    wheel.AddComponent<CircleCollider>(kOuter);
    Box("Zone", {180, 0}, {2, 1}, Physics::kTerrainLayer, true);
    run.Frame();

    const float hill = std::sin(5.3f * 6.2831853f / 12.0f);
    const float slant = 0.45f * 0.70710678f;
    const FanCase cases[] = {
        {"on the chain hills", {5.3f, hill + 0.45f}, 33.0f, Seen::Hit, "Ground"},
        {"through a chain vertex (two edges tie)", {111, 0.45f}, 0.0f, Seen::Hit, "Ledge"},
        {"on a polygon's slanted face", {121.5f + slant, 1.5f + slant}, 5.0f, Seen::Hit, "Wedge"},
        {"starting inside a polygon", {120.8f, 0.8f}, 10.0f, Seen::Inside, "Wedge"},
        {"on a box", {130, 2.45f}, 0.0f, Seen::Hit, "Box"},
        {"starting inside a box", {130, 1}, 45.0f, Seen::Inside, "Box"},
        {"on a circle", {140, 2.45f}, 7.0f, Seen::Hit, "Ball"},
        {"some probes starting inside a circle", {140.9f, 1.3f}, 0.0f, Seen::Inside, "Ball"},
        {"on two boxes at the same place (ties)", {150, 2.45f}, 0.0f, Seen::Hit, "Twin"},
        {"starting inside two boxes at once", {150, 1}, 0.0f, Seen::Inside, "Twin"},
        {"on two boxes side by side (tie at the seam)", {160, 2.45f}, 0.0f, Seen::Hit, "Side"},
        {"inside the car's own wheel, off the mask", {170, 0.45f}, 0.0f, Seen::Hit, "Slab"},
        {"in a trigger", {180, 0.95f}, 3.0f, Seen::Hit, "Zone"},
        {"in the air", {190, 10}, 0.0f, Seen::Nothing, ""},
    };
    for (const FanCase& c : cases) {
        const auto single = ExpectSameHits(Fan(c.centre, c.degrees), c.what);
        bool seen = false;
        for (const auto& hit : single) {
            if (!hit) continue;
            EXPECT_NE(hit->object->layer(), 0) << c.what << ": the car's own parts are off the mask";
            const bool inside = hit->fraction == 0.0f;
            seen = seen || (hit->object->name().starts_with(c.object) && inside == (c.seen == Seen::Inside));
        }
        if (c.seen == Seen::Nothing) {
            for (const auto& hit : single) EXPECT_FALSE(hit.has_value()) << c.what << ": " << Name(hit);
        } else {
            EXPECT_TRUE(seen) << c.what << ": the probes one by one do not see it";
        }
    }

    // Every turn of the fan over the whole hills, the tyre half sunk into them.
    for (float x = 0.5f; x < 99.0f; x += 0.37f) {
        const float y = std::sin(x * 6.2831853f / 12.0f);
        ExpectSameHits(Fan({x, y + 0.45f}, x * 37.0f), "hills at x " + std::to_string(x));
    }
}

TEST_F(RayBatch, FansAroundBodiesOnTheMoveMatchEveryFrame) {
    // Moving bodies' boxes in the tree grow and shift with them: probe around balls and boxes tumbling down
    // the hills (the probes start inside the balls, as a tyre's would inside its own wheel on the mask).
    MakeChainGround(scene, GroundOutline(62, 1.0f, 1.0f, 12.0f));
    std::vector<Object*> bodies;
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 at{10.0f + 6.0f * static_cast<float>(i), 3.0f + static_cast<float>(i % 3)};
        Object& o = i % 2 == 0 ? MakeBall(scene, "Ball" + std::to_string(i), at, 0.5f)
                               : MakeBox(scene, "Crate" + std::to_string(i), at, {0.8f, 0.8f});
        o.SetLayer(Physics::kTerrainLayer);
        o.GetComponent<RigidBody>()->SetVelocity({3.0f, 0.0f});
        bodies.push_back(&o);
    }
    for (int frame = 0; frame < 240; ++frame) {
        run.Frame();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const glm::vec3 p = bodies[i]->transform().position();
            const float turn = static_cast<float>(frame * 13) + 50.0f * static_cast<float>(i);
            const std::string where = bodies[i]->name() + " at frame " + std::to_string(frame);
            ExpectSameHits(Fan({p.x, p.y}, turn), where);
            ExpectSameHits(Fan({p.x, p.y - 0.3f}, turn, 0.2f, 0.9f), where + ", lower and longer");
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(RayBatch, RefusedRaysHitNothingAndTheOthersStillHit) {
    Log::SetEcho(false);
    Box("Box", {0, 0}, {2, 2});
    run.Frame();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<RaySegment> rays = {
        {{-5, 0}, {1, 0}, 10},     // hits the box's side
        {{-5, 0}, {0, 0}, 10},     // no direction
        {{kNaN, 0}, {1, 0}, 10},   // refused, logged
        {{-5, 0}, {1, 0}, -1},     // negative distance
        {{0.2f, 0}, {1, 0}, 0},    // no length, but starting inside
        {{-5, 0}, {1, 0}, 0},      // no length outside
        {{-5, 0}, {kNaN, 0}, 10},  // direction not finite
    };
    LogCapture log;
    const auto single = ExpectSameHits(rays, "refusals", Physics::kDefaultRaycastLayers);
    EXPECT_EQ(log.Count("Ray cast from outside the world or not finite, refused"), 2) << "once each way";
    EXPECT_EQ(Name(single[0]), "Box");
    EXPECT_EQ(Name(single[4]), "Box");
    for (std::size_t i : {1u, 2u, 3u, 5u, 6u}) EXPECT_FALSE(single[i].has_value()) << i;
    DebugDrawList drawn;
    world.CollectDebugDraw(drawn);
    EXPECT_EQ(drawn.rays.size(), 6u) << "the three rays cast, one by one and batched, reach the debug draw";

    std::vector<std::optional<RaycastHit>> fewer(1);
    world.RaycastBatch(rays, fewer, Physics::kDefaultRaycastLayers);
    EXPECT_EQ(Name(fewer[0]), "Box") << "as many rays as there are places for hits";
    world.RaycastBatch({}, fewer, Physics::kDefaultRaycastLayers);
    EXPECT_EQ(Name(fewer[0]), "Box") << "no rays: nothing written";
}

}  // namespace
