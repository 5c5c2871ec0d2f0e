// WheelTrailManager: building the pool and handing out free trails.
#include "Vehicle/WheelTrailManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tarvo {

void WheelTrailManager::OnAwake() {
    m_wheelTrails.clear();
    for (int i = 0; i < kPoolSize; ++i) {
        engine::Object* o = scene().Instantiate(m_trailTemplate);
        Trail* trail = o != nullptr ? o->GetComponent<Trail>() : nullptr;
        // Every pass builds the same template, so one failure ends the loop; the pool keeps only
        // the trails already added, and none if the first fails.
        if (trail == nullptr) {
            engine::Log::Debug("The wheel trail template has no Trail");
            return;
        }
        m_wheelTrails.emplace_back(trail);
    }
}

Trail* WheelTrailManager::GetWheel() const {
    for (const auto& ref : m_wheelTrails) {
        // Nothing is reserved here: a second call before the caller sets isUsed returns the same
        // trail.
        if (Trail* t = ref.get(); t != nullptr && !t->isUsed) return t;
    }
    return nullptr;
}

}  // namespace Tarvo
