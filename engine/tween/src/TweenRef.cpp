/*
 * Answers questions about a tween and kills it, fetching the core afresh on each call. Without a
 * core, the queries give false or 0 and Kill does nothing.
 */
#include "engine/tween/TweenRef.h"

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
float Seconds(std::int64_t ticks) { return static_cast<float>(Ticks::ToSeconds(ticks)); }
}  // namespace

bool TweenRef::IsActive() const {
    const auto c = core();
    return c && !c->killed();
}

bool TweenRef::IsPlaying() const {
    const auto c = core();
    return c && !c->killed() && c->playing();
}

float TweenRef::Elapsed(bool includeLoops) const {
    const auto c = core();
    if (!c) return 0.0f;
    return Seconds(includeLoops ? c->elapsed() : c->position());
}

float TweenRef::Duration(bool includeLoops) const {
    const auto c = core();
    if (!c) return 0.0f;
    if (!includeLoops) return Seconds(c->LoopLength());
    // An endless tween reports infinity here, so callers must not treat the result as finite.
    return c->endless() ? std::numeric_limits<float>::infinity() : Seconds(c->TotalLength());
}

void TweenRef::Kill(bool complete) {
    if (const auto c = Controllable()) c->Kill(complete);
}

// Gate for Kill: yields the core only if it exists, is not yet killed and is not nested; null
// means do nothing.
std::shared_ptr<TweenCore> TweenRef::Controllable() const {
    auto c = core();
    if (!c || c->killed()) return nullptr;
    if (c->nested()) {
        Log::Debug("Tween: a tween inside a sequence is controlled by its sequence");
        return nullptr;
    }
    return c;
}

}  // namespace engine
