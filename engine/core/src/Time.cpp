/*
 * Gives static access to the clock of Scene::Current(), the most recently constructed scene still
 * alive. Without a scene the getters return fixed defaults and the setters do nothing, so callers
 * need no check of their own.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"

namespace engine {

Clock* Time::Current() {
    Scene* scene = Scene::Current();
    return scene ? &scene->clock() : nullptr;
}

// While inFixedStep is set, the step length stands in for the frame's delta.
float Time::deltaTime() {
    const Clock* c = Current();
    if (!c) return 0.0f;
    return c->inFixedStep ? fixedDeltaTime() : c->deltaTime;
}
float Time::unscaledDeltaTime() { return Current() ? Current()->unscaledDeltaTime : 0.0f; }
float Time::fixedDeltaTime() {
    return Current() ? static_cast<float>(Ticks::ToSeconds(Current()->fixedStepTicks)) : 1.0f / 90.0f;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (Clock* c = Current(); c && seconds > 0.0f) c->fixedStepTicks = Ticks::FromStepSeconds(seconds);
}
// A float grows coarse on long runs: near 100000 s neighbouring values are about 0.008 s apart,
// where timeAsDouble still resolves finer steps.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return Current() ? Ticks::ToSeconds(Current()->gameTicks) : 0.0; }
float Time::unscaledTime() { return Current() ? static_cast<float>(Ticks::ToSeconds(Current()->unscaledTicks)) : 0.0f; }
float Time::timeScale() { return Current() ? Current()->timeScale : 1.0f; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) {
    if (Clock* c = Current()) c->timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() { return Current() ? Current()->frameCount : 0; }
std::int64_t Time::fixedStepCount() { return Current() ? Current()->fixedStepCount : 0; }
bool Time::inFixedStep() { return Current() && Current()->inFixedStep; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (Clock* c = Current(); c && seconds > 0.0f) c->maximumDeltaTime = seconds;
}

}  // namespace engine
