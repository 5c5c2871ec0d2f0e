/*
 * Passes a tap on the wired button on as the shared territory event, carrying this object's index.
 * The chosen state has no field of its own: the highlight object's active flag holds it.
 */
#include "UI/Map/TerritorySelector.h"

#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"

namespace Tarvo {

void TerritorySelector::Awake() {
    if (PushButton* button = m_pushButton.get()) Listen(button->onClick, [this] { onClickTerritoryAction.Raise(index); });
}

void TerritorySelector::SetSelected(bool selected) {
    SetActive(m_selector, selected);
}

bool TerritorySelector::isSelected() const { return ActiveSelf(m_selector); }

}  // namespace Tarvo
