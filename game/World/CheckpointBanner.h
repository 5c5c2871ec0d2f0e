// CheckpointBanner: the "CHECKPOINT!" text shown in front of the race camera when the player passes a checkpoint.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Keeps its object in the upper part of the main camera's view, facing it, wherever the level placed it; the
/// level grows and removes it.
class CheckpointBanner : public engine::Component {
public:
    /// m in front of the camera, and m above its line of sight.
    float distance = 14.0f;
    float height = 3.2f;

    /// Registers the "CheckpointText" template.
    static void RegisterTemplate();

protected:
    void LateUpdate() override;
};

}  // namespace Tarvo
