// IOTrapSwapper: objects that exist only when racing against visible opponents, or only when racing alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// As it wakes: the IO-mode objects are active exactly in the multi-racer mode (the fake-multiplayer cohort
/// or a tournament), the single-mode objects exactly outside it.
class IOTrapSwapper : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> m_singleModeObjects;
    std::vector<engine::Ref<engine::Object>> m_iOModeObjects;

    /// Applies a mode (Awake applies the current one).
    void Swap(bool ioMode);

protected:
    void Awake() override;
};

}  // namespace Tarvo
