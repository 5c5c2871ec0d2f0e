// LookAt: keeps a world object (a label, a sign) turned to face the main camera.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Every frame its forward axis points from the camera through the object, so its front faces the camera.
class LookAt : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace Tarvo
