// TerritorySelector: a nation of the world map that the flag picker lets the player choose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Tarvo {

class PushButton;

class TerritorySelector : public engine::Component {
public:
    /// Raised with the territory's index when any territory is tapped.
    static inline engine::Event<int> onClickTerritoryAction;

    /// Authored: the index in the selectable flags.
    int index = 0;
    engine::Ref<PushButton> m_pushButton;
    /// The highlight of the chosen territory.
    engine::Ref<engine::Object> m_selector;

    void SetSelected(bool selected);
    bool isSelected() const;

protected:
    void Awake() override;
};

}  // namespace Tarvo
