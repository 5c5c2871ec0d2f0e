// CameraRig: the follow rig of a level, as the level sees it: something that can be pointed at a vehicle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// The race camera hangs under the rig; the level points the rig at each newly spawned player vehicle.
class CameraRig : public engine::Component {
public:
    virtual void SetTarget(engine::Ref<engine::Object> target) = 0;
};

}  // namespace Tarvo
