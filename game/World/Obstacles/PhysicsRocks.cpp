/*
 * Walks the children of both parents and hands each rock to Prepare, which makes it float and, for
 * the first parent's rocks only, wires its collision sound.
 */
#include "World/Obstacles/PhysicsRocks.h"

#include "World/Obstacles/FloatingObject.h"
#include "World/SFXOnCollision.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

void PhysicsRocks::Init() {
    for (const auto& [parent, wireSound] : {std::pair{m_singleTransform, true}, std::pair{m_multiTransofrm, false}}) {
        if (!parent) continue;
        for (engine::Object* rock : parent->children()) Prepare(*rock, wireSound);
    }
}

void PhysicsRocks::Prepare(engine::Object& rock, bool wireSound) const {
    // A FloatingObject already on the rock is reused, so a second Init sets it up again instead of
    // adding another.
    auto* floating = rock.GetComponent<FloatingObject>();
    if (floating == nullptr) floating = &rock.AddComponent<FloatingObject>();
    floating->Init(m_waterDensityMultiplier, transform().localScale());
    if (!wireSound) return;
    if (auto* sound = rock.GetComponent<SFXOnCollision>()) {
        sound->m_rigidBody2D = rock.GetComponent<engine::RigidBody>();
        sound->m_source = rock.GetComponent<engine::AudioSource>();
    }
}

}  // namespace Tarvo
