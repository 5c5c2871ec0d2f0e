// AUITopCanvas: the base of the overlays (such as the currency counters) shown apart from panels and popups.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

class AUIManager;

/// The manager registers it but leaves its state alone. By default showing activates its object.
class AUITopCanvas : public engine::Component {
public:
    engine::Ref<AUIManager> UIManager;
    bool m_visible = false;

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
};

}  // namespace Tarvo
