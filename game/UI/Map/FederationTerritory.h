// FederationTerritory: one nation on the tournament map: its flag while unbeaten, a tick once beaten, and the
// look of the drawn opponent.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Tarvo {

class TriggerAnimator;

/// "Set" pops the status badge in; "Tick" flashes the territory as the draw lands on it; "selected" lifts it
/// with a gold rim and keeps its badge bobbing. Hiding the territory deselects it.
class FederationTerritory : public engine::Component {
public:
    // Authored.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<engine::ui::RectTransform> m_rect;
    engine::Ref<engine::Object> m_flagGO;
    engine::Ref<engine::Object> m_tickGO;
    /// The gold rim of the drawn opponent.
    engine::Ref<engine::Object> m_selectedGO;

    /// The flag while the nation is unbeaten, the tick once `alreadyDone`; then "Set".
    void SetStatus(bool alreadyDone);
    /// "Tick".
    void TickFromRandom();
    void SelectNation(bool isSelected);
    bool isSelected() const { return m_selected; }
    /// Map units.
    glm::vec2 AnchoredPos() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    /// The map may play "Tick" on a territory before the territory has woken.
    void DefineAnimations();
    engine::Object* Badge() const;

    bool m_selected = false;
    bool m_defined = false;
    engine::Tween m_bob;
    engine::Tween m_lift;
};

}  // namespace Tarvo
