// The live, enabled components of one type, in the order they were enabled: what the renderer walks each frame.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

/// Components join in OnEnable and leave in OnDisable, so the renderer never searches the object tree.
template <class T>
class ComponentRegistry {
public:
    static void Add(T* component) { items_.push_back(component); }
    static void Remove(T* component) { std::erase(items_, component); }
    /// Every registered component of `scene`, in enable order.
    static void InScene(const Scene& scene, std::vector<T*>& out) {
        out.clear();
        for (T* t : items_) {
            if (&t->scene() == &scene) out.push_back(t);
        }
    }
    static const std::vector<T*>& all() { return items_; }

private:
    static inline std::vector<T*> items_;
};

}  // namespace engine
