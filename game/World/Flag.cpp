/*
 * Turns the x velocity of a car's body into the scroll speed of its flag cloth, and fades the flag
 * of an opponent. Init has to run first, since Update does nothing until it has a body to read.
 * Both paths change materials through OwnMaterial, so cars that share a material keep their own
 * look.
 */
#include "World/Flag.h"

#include <cmath>
#include <memory>

#include "Core/GameConfig.h"
#include "World/GameServices.h"
#include "engine/render/Material.h"

namespace Tarvo {

namespace {
// The flag's looks change per car: give the renderer a material of its own before touching it.
engine::Material* OwnMaterial(engine::MeshRenderer* renderer) {
    if (renderer == nullptr || renderer->materials.empty() || !renderer->materials.front()) return nullptr;
    auto& slot = renderer->materials.front();
    // A count above 1 means someone else holds this material, so the slot gets a copy. Later calls
    // find the count at 1 and reuse it.
    if (slot.use_count() > 1) slot = std::make_shared<engine::Material>(*slot);
    return slot.get();
}
}  // namespace

void Flag::Init(bool isOpponent, engine::RigidBody& rb) {
    m_rb = rb;
    if (!isOpponent) return;
    const GameConfig* config = GameServices::Current().config;
    const float saturation = config ? config->game.opponentSaturation : 0.5f;
    const float opacity = config ? config->game.opponentOpacity : 0.6f;
    if (auto* cloth = OwnMaterial(m_flagRenderer.get())) {
        cloth->SetFloat("_Saturation", saturation);
        cloth->SetFloat("_Opacity", opacity);
    }
    if (auto* pole = OwnMaterial(m_flagBarRenderer.get())) {
        pole->SetBlend(engine::BlendMode::Transparent);
        pole->SetRenderQueue(3000);
        pole->SetColor("_Color", {saturation, saturation, saturation, opacity});
    }
}

void Flag::SetSpeed(float v) {
    // Compared with the last speed taken, not the last frame's, so slow changes still add up: from
    // 3.0, 3.9 is skipped but 4.1 is taken and sets 25.5.
    if (std::fabs(v - m_speed) <= 1.0f) return;
    m_speed = v;
    if (auto* cloth = OwnMaterial(m_flagRenderer.get())) cloth->SetFloat("_Speed", v * 5.0f + 5.0f);
}

void Flag::Update() {
    if (auto* rb = m_rb.get()) SetSpeed(rb->velocity().x);
}

}  // namespace Tarvo
