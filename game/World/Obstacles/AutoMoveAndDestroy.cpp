/*
 * Moves by speed times frame time, so the drift does not depend on the frame rate, and tests the
 * limit after the move, within the same frame.
 */
#include "World/Obstacles/AutoMoveAndDestroy.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Tarvo {

void AutoMoveAndDestroy::Update() {
    transform().Translate({-m_speedMove * engine::Time::deltaTime(), 0.0f, 0.0f});
    if (transform().position().x < kLimitX) object().Destroy();
}

}  // namespace Tarvo
