/*
 * Keeps a list of the water colliders the body touches and turns it into drag and lift. The
 * trigger callbacks maintain the list and switch the drag when water is entered or the last of it
 * is left; FixedUpdate walks the list and adds one force per water collider. BuoyantForce computes
 * that force from box overlap on each axis, using Share.
 */
#include "World/Obstacles/FloatingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tarvo {

namespace {
constexpr const char* kWaterTag = "Water";

/// The share of [lo, hi] (length `size`) that lies inside [waterLo, waterHi], before clamping.
float Share(float lo, float hi, float size, float waterLo, float waterHi) {
    // Only the parts sticking out are subtracted. A box from −1 to 1 in water from −4 to 0 sticks
    // out 1 of its 2 m, giving 0.5; a box from 1 to 3 gives 1 − 3/2 = −0.5, which the caller
    // clamps to 0.
    const float below = lo - waterLo;
    const float above = hi - waterHi;
    return 1.0f - (std::abs(std::min(below, 0.0f)) + std::max(above, 0.0f)) / size;
}
}  // namespace

void FloatingObject::Awake() {
    if (m_applyLocalScale) {
        const glm::vec3 scale = transform().localScale();
        m_volume = {m_volume.x * scale.x, m_volume.y * scale.y};
    }
}

void FloatingObject::Init(float waterDensityMultiplier, glm::vec3 parentScale) {
    // Awake reads this flag, so the local scale is applied to the box only if Awake runs after
    // Init.
    m_applyLocalScale = true;
    m_rigidbody2D = object().GetComponent<engine::RigidBody>();
    m_waterDensityMultiplier = waterDensityMultiplier;
    if (const auto* collider = object().GetComponent<engine::Collider>()) {
        // Extents are half sizes, hence the factor 2. Without a collider m_volume keeps its
        // earlier value.
        m_volume = 2.0f * collider->bounds().extents() * parentScale.x;
    }
}

float FloatingObject::BuoyantForce(const engine::Collider& water, float gravityY) const {
    const engine::Transform& w = water.object().transform();
    const glm::vec2 e = water.bounds().extents() * glm::vec2(w.localScale());
    const glm::vec2 c = glm::vec2(w.position()) + water.offset();

    const glm::vec3 rotated = transform().rotation() * glm::vec3(m_volume, 0.0f);
    const glm::vec2 size{std::abs(rotated.x), std::abs(rotated.y)};
    // Share divides by these sizes, so a box that is flat on either axis must leave here.
    if (size.x <= 0.0f || size.y <= 0.0f) return 0.0f;
    const glm::vec2 p{transform().position()};
    const glm::vec2 half = size * 0.5f;

    const float fx = Share(p.x - half.x, p.x + half.x, size.x, c.x - e.x, c.x + e.x);
    const float fy = Share(p.y - half.y, p.y + half.y, size.y, c.y - e.y, c.y + e.y);
    // Each share is clamped before multiplying, since two negative ones would otherwise give a
    // positive force for a box outside on both axes. With gravity −10, a 2 × 1 box, shares 1 and
    // 0.5 and multiplier 1, the force is 10 N upwards.
    return -gravityY * m_volume.x * m_volume.y * std::clamp(fx, 0.0f, 1.0f) * std::clamp(fy, 0.0f, 1.0f) *
           m_waterDensityMultiplier;
}

void FloatingObject::FixedUpdate() {
    engine::RigidBody* body = m_rigidbody2D.get();
    if (body == nullptr || m_waters.empty()) return;
    const float gravityY = engine::PhysicsWorld::Of(scene()).gravity().y;
    for (const Overlap& overlap : m_waters) {
        // Water destroyed while overlapped leaves an empty reference in the list until a later
        // exit purges it, so each entry is tested here.
        if (const engine::Collider* water = overlap.water.get()) body->AddForce({0.0f, BuoyantForce(*water, gravityY)});
    }
}

void FloatingObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag(kWaterTag)) return;
    auto it = std::find_if(m_waters.begin(), m_waters.end(), [&](const Overlap& o) { return o.water.get() == &other; });
    if (it != m_waters.end()) {
        // A further collider pair with known water is only counted; a second entry would apply
        // that water's force twice per step.
        ++it->pairs;
        return;
    }
    m_waters.push_back({&other, 1});
    if (engine::RigidBody* body = m_rigidbody2D.get()) {
        body->SetLinearDrag(kWaterDrag);
        body->SetAngularDrag(kWaterAngularDrag);
    }
}

void FloatingObject::OnTriggerExit(engine::Collider& other) {
    auto it = std::find_if(m_waters.begin(), m_waters.end(), [&](const Overlap& o) { return o.water.get() == &other; });
    // The count drops only for water that is listed, and the entry survives until its last pair
    // has parted.
    if (it == m_waters.end() || --it->pairs > 0) return;
    m_waters.erase(it);
    // Forgotten water (destroyed with its level) leaves no entry that could keep the body in water drag.
    std::erase_if(m_waters, [](const Overlap& o) { return !o.water; });
    // Dry drag returns only when no water is left, so a body passing from one pool into an
    // overlapping one stays slowed.
    if (engine::RigidBody* body = m_rigidbody2D.get(); body != nullptr && m_waters.empty()) {
        body->SetLinearDrag(kDryDrag);
        body->SetAngularDrag(kDryAngularDrag);
    }
}

}  // namespace Tarvo
