// PhysicsWorld::CollectDebugDraw: Box2D's shapes, joints and contacts as plain coloured lists.
#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

const glm::vec4 kStatic{0.6f, 0.6f, 0.6f, 1.0f};
const glm::vec4 kDynamic{0.3f, 0.9f, 0.3f, 1.0f};
const glm::vec4 kKinematic{0.4f, 0.5f, 1.0f, 1.0f};
const glm::vec4 kTrigger{1.0f, 0.9f, 0.2f, 1.0f};
const glm::vec4 kJoint{0.3f, 0.9f, 0.9f, 1.0f};
const glm::vec4 kContact{1.0f, 0.2f, 0.2f, 1.0f};

// The sensor test comes first, so a trigger keeps its colour whatever body carries it; only solid
// fixtures are told apart by body type.
glm::vec4 ColorOf(const b2Fixture& f) {
    const b2Body& b = *f.GetBody();
    glm::vec4 c = f.IsSensor()                      ? kTrigger
                  : b.GetType() == b2_staticBody    ? kStatic
                  : b.GetType() == b2_kinematicBody ? kKinematic
                                                    : kDynamic;
    // A sleeping body is drawn at half brightness with alpha kept: the dynamic green (0.3, 0.9,
    // 0.3, 1) becomes (0.15, 0.45, 0.15, 1). Static bodies are left out, so their grey does not
    // depend on the awake flag.
    if (b.GetType() != b2_staticBody && !b.IsAwake()) c = glm::vec4(glm::vec3(c) * 0.5f, c.a);
    return c;
}

void AddFixture(const b2Fixture& f, DebugDrawList& out) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const glm::vec4 color = ColorOf(f);
    // Shape vertices are stored in the body's frame; b2Mul rotates and then translates them into
    // the world.
    const auto line = [&](const b2Vec2& a, const b2Vec2& b) {
        out.lines.push_back({ToGlm(b2Mul(xf, a)), ToGlm(b2Mul(xf, b)), color});
    };
    switch (f.GetType()) {
        case b2Shape::e_circle: {
            const auto& s = static_cast<const b2CircleShape&>(*f.GetShape());
            out.circles.push_back({ToGlm(b2Mul(xf, s.m_p)), s.m_radius, xf.q.GetAngle() * kRadToDeg, color});
            break;
        }
        case b2Shape::e_polygon: {
            const auto& s = static_cast<const b2PolygonShape&>(*f.GetShape());
            // The modulo closes the outline: with four vertices the last line runs from 3 back to
            // 0.
            for (int32 i = 0; i < s.m_count; ++i) line(s.m_vertices[i], s.m_vertices[(i + 1) % s.m_count]);
            break;
        }
        case b2Shape::e_edge: {
            const auto& s = static_cast<const b2EdgeShape&>(*f.GetShape());
            line(s.m_vertex1, s.m_vertex2);
            break;
        }
        case b2Shape::e_chain: {
            const auto& s = static_cast<const b2ChainShape&>(*f.GetShape());
            // No wrap here: n vertices give n - 1 segments. A chain made as a loop still closes,
            // because Box2D stores its first vertex again at the end.
            for (int32 i = 0; i + 1 < s.m_count; ++i) line(s.m_vertices[i], s.m_vertices[i + 1]);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Appends to the lists in out and never empties them, so a caller that reuses one must clear it
// first.
void PhysicsWorld::CollectDebugDraw(DebugDrawList& out) const {
    const Impl& w = *impl_;
    for (const b2Body* b = w.world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) AddFixture(*f, out);
    }
    // Box2D's joint accessors are non-const.
    for (b2Joint* j = const_cast<b2World&>(w.world).GetJointList(); j != nullptr; j = j->GetNext()) {
        const glm::vec2 a = ToGlm(j->GetAnchorA());
        const glm::vec2 b = ToGlm(j->GetAnchorB());
        // Three segments per joint: body A's origin to its anchor, anchor to anchor, and anchor B
        // to body B's origin. The middle one shrinks to almost nothing while a hinge holds, so a
        // visible gap there shows the joint being pulled apart.
        out.lines.push_back({ToGlm(j->GetBodyA()->GetPosition()), a, kJoint});
        out.lines.push_back({a, b, kJoint});
        out.lines.push_back({b, ToGlm(j->GetBodyB()->GetPosition()), kJoint});
    }
    w.contacts.ForEachContact([&](b2Contact& c) {
        // Box2D computes no contact points for sensors, so there is nothing to draw.
        if (c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor()) return;
        b2WorldManifold wm;
        c.GetWorldManifold(&wm);
        // The world manifold has room for two points, but only the first pointCount are filled in.
        for (int32 i = 0; i < c.GetManifold()->pointCount; ++i)
            out.contacts.push_back({ToGlm(wm.points[i]), kContact});
    });
    out.rays.insert(out.rays.end(), w.rays.begin(), w.rays.end());
}

}  // namespace engine
