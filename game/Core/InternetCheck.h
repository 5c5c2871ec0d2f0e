// InternetCheck: the no-internet guard: while the device reports no network, the no-internet popup is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

class AUIManager;

/// One per game: a second one destroys itself when it wakes. Asks the platform every frame, so the popup comes
/// up within a frame of the network going.
class InternetCheck : public engine::Component {
public:
    /// Authored: the scene's UI manager, which holds the popup.
    engine::Ref<AUIManager> uiManager;

    /// The live guard, or nullptr.
    static InternetCheck* instance() { return s_instance; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline InternetCheck* s_instance = nullptr;
};

}  // namespace Tarvo
