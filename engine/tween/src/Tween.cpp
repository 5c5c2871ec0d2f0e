/*
 * Finds the manager through the target's scene, adding one if needed.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {

int Tween::KillAll(Object& target, bool complete) { return TweenManager::Of(target.scene()).KillAll(target, complete); }

}  // namespace engine
