// Trail: following the anchor and switching emission.
#include "Vehicle/Trail.h"

#include "engine/core/Object.h"

namespace Tarvo {

void Trail::LinkConstraints(engine::Transform& parent) {
    m_target = parent.object();
}

void Trail::Emit(bool flag) {
    if (engine::TrailRenderer* r = trailRenderer.get()) r->SetEmitting(flag);
}

void Trail::Update() {
    if (engine::Object* t = m_target.get()) transform().SetPosition(t->transform().position());
}

}  // namespace Tarvo
