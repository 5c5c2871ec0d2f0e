// Flag: the flag on a car's roof, waving faster with the car's speed; opponents show it faded.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

class Flag : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> m_flagRenderer;     // the cloth
    engine::Ref<engine::MeshRenderer> m_flagBarRenderer;  // the pole

    /// Called by the car when it builds its flag; `rb` drives the waving speed.
    void Init(bool isOpponent, engine::RigidBody& rb);
    /// m/s along x of the driving body, as last taken.
    float speed() const { return m_speed; }
    /// Takes a new speed unless it is within 1 m/s of the current one; the cloth scrolls at 5 × v + 5.
    void SetSpeed(float v);

protected:
    void Update() override;

private:
    engine::Ref<engine::RigidBody> m_rb;
    float m_speed = 0.0f;
};

}  // namespace Tarvo
