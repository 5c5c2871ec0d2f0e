// A scene object: name, tag, layer, active flag, transform, components and children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// Objects are created and owned by their Scene; hold them through Ref<Object> beyond the current call.
/// Activation cascades: an object is active in the hierarchy when it and all its ancestors are active.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object; descendants follow (OnEnable / OnDisable in the subtree).
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    ObjectId id() const { return id_; }
    /// True from the Destroy request until the object is gone at the end of the frame.
    bool isDestroying() const { return destroying_; }
    /// Asks the scene to destroy this object and its descendants at the end of the frame.
    void Destroy();

    /// A persistent root survives scene loads (the application object).
    void SetPersistent(bool persistent = true) { persistent_ = persistent; }
    bool persistent() const { return persistent_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    /// Place among the parent's children, 0 first; a root object reports 0. Screens draw children in this order,
    /// so the last sibling is drawn on top and hit first.
    int siblingIndex() const;
    /// Moves this object to `index` among its parent's children (clamped to the range); nothing for a root.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Reparents; with `worldPositionStays` the world placement is kept. nullptr makes it a root.
    void SetParent(Object* parent, bool worldPositionStays = true);
    /// Finds a descendant by a '/'-separated path of names ("Body/Wheel").
    Object* Find(std::string_view path) const;
    /// Finds a descendant (any depth, depth first) by name.
    Object* FindDeep(std::string_view name) const;

    /// Creates a component in place. When the object is active (and not being built from a template) Awake and
    /// OnEnable run before this returns.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// First component of type T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    /// First T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* c : children_) {
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    Object(Scene& scene, ObjectId id, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Object* c : children_) c->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void UpdateActivation();
    bool ShouldBeActive() const;

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // under construction by a template builder: components wait for Awake
    bool destroying_ = false;
    bool persistent_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace engine
