// Base of scene-wide single components, reached through the static Instance().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

/// The first instance to wake becomes Instance(); a later one destroys itself on waking and the first keeps its
/// state. Subclasses put their waking and clean-up in OnAwake() and OnRelease(), which only the kept instance sees.
template <class T>
class ZTSingleton : public Component {
public:
    /// The live instance, or nullptr.
    static T* Instance() { return instance_; }

protected:
    virtual void OnAwake() {}
    virtual void OnRelease() {}

    void Awake() final {
        if (instance_ != nullptr && instance_ != this) {
            scene().Destroy(*this);
            return;
        }
        instance_ = static_cast<T*>(this);
        OnAwake();
    }
    void OnDestroy() final {
        if (instance_ != this) return;
        OnRelease();
        instance_ = nullptr;
    }

private:
    inline static T* instance_ = nullptr;
};

}  // namespace engine
