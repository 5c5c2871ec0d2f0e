/*
 * Sets an equal x and y scale each frame from a sine of unscaled time, leaving z alone.
 */
#include "UI/Animation/ScaleMovement.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Tarvo {

void ScaleMovement::Update() {
    // The defaults swing between 0.95 and 1.05.
    const float s = offset + scale * (std::sin(engine::Time::unscaledTime() * speed) + 1.0f) * 0.5f - scale * 0.5f;
    engine::Transform& t = transform();
    t.SetLocalScale({s, s, t.localScale().z});
}

}  // namespace Tarvo
