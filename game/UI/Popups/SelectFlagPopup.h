// SelectFlagPopup: the nation picker: the world map, where the player taps the nation whose flag and name tag
// stand for them.
#pragma once

#include <vector>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Tarvo {

struct NationInfo;
class TerritorySelector;

/// Open it with OpenPopup<SelectFlagPopup>() (the settings popup does; its onClosed, set after opening, runs
/// once when the picker closes, confirmed or not). Tapping a territory stores its index as selectedNationIndex
/// at once; confirming refreshes the menu's nameplate and closes. The confirm button shows only once a nation
/// is chosen. The money overlay steps aside while it is open.
class SelectFlagPopup : public AClosablePopup {
public:
    // Authored.
    engine::Ref<PushButton> m_confirmBtn;
    /// Indexed like the selectable flags (listNationToSelectSprites).
    std::vector<engine::Ref<TerritorySelector>> m_btns;

    /// The popup under `canvas`, inactive, with one territory per nation of `nations`.
    static SelectFlagPopup& Build(engine::Object& canvas, const std::vector<NationInfo>& nations);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnTerritoryClicked(int index);
    void OnConfirm();
    TerritorySelector* Territory(int index) const;

    bool m_overlayWasShown = false;
};

}  // namespace Tarvo
