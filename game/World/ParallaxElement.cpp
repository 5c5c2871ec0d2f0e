/*
 * Shifts a background layer against its parent's movement, measured from the first step in which
 * input is allowed.
 */
#include "World/ParallaxElement.h"

#include "Core/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tarvo {

namespace {

bool RaceHasBegun() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->canInput;
}

// Without a parent both samples are the origin, so the layer stays at its start.
glm::vec3 ParentPosition(const engine::Transform& layer) {
    const engine::Transform* parent = layer.parent();
    return parent != nullptr ? parent->position() : glm::vec3(0.0f);
}

}  // namespace

void ParallaxElement::Step() {
    engine::Transform& layer = transform();
    if (!m_parallaxSetup) {
        if (!RaceHasBegun()) return;
        m_baseLocalPos = layer.localPosition();
        m_parentBasePos = ParentPosition(layer);
        m_parallaxSetup = true;
    }
    // With speed 0.25 and a parent moved by 8, local x drops by 2.
    layer.SetLocalPosition((m_parentBasePos - ParentPosition(layer)) * m_speedParallax + m_baseLocalPos);
}

}  // namespace Tarvo
