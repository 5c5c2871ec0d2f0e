/*
 * Steps the scene's top-level tweens once per Animate. New tweens wait in added_ and join tweens_
 * when the next Animate begins, so the list does not grow during the walk. Killed tweens, and
 * those a sequence has taken over, are skipped and then erased after the walk.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager& TweenManager::Of(Scene& scene) {
    if (auto* manager = scene.GetSystem<TweenManager>()) return *manager;
    return scene.AddSystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { added_.push_back(std::move(tween)); }

void TweenManager::Animate(float deltaTime, float unscaledDeltaTime) {
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    const std::int64_t scaled = Ticks::FromSeconds(static_cast<double>(deltaTime));
    const std::int64_t unscaled = Ticks::FromSeconds(static_cast<double>(unscaledDeltaTime));
    // Callbacks may create tweens (they land in added_) or kill any (a flag): tweens_ itself does not change here.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const std::shared_ptr<TweenCore> keepAlive = tweens_[i];
        Step(*keepAlive, scaled, unscaled);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->nested(); });
}

void TweenManager::Step(TweenCore& tween, std::int64_t scaled, std::int64_t unscaled) {
    if (tween.killed() || tween.nested()) return;
    const Object* target = tween.target();
    if (target == nullptr) {
        tween.Kill(false);
        return;
    }
    // Returning before Advance holds the delay still too, not just the playback.
    if (!tween.playing() || !target->activeInHierarchy()) return;
    tween.Advance(tween.unscaled() ? unscaled : scaled);
}

int TweenManager::KillAll(const Object& target, bool complete) {
    int killed = 0;
    const auto killOn = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        // Completing may run callbacks that add tweens to `list`: walk by index.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The copy keeps the tween reachable if a callback's Add makes the vector move its
            // storage.
            const std::shared_ptr<TweenCore> t = list[i];
            // A nested tween is left to its sequence, even when it is bound to the same target.
            if (t->killed() || t->nested() || t->target() != &target) continue;
            t->Kill(complete);
            ++killed;
        }
    };
    killOn(tweens_);
    // Walked second, so tweens that completion callbacks create on this target are killed and
    // counted as well.
    killOn(added_);
    return killed;
}

std::size_t TweenManager::count() const {
    const auto live = [](const auto& t) { return !t->killed() && !t->nested(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine
