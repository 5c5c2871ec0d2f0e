// Weak handles to scene objects and components: empty once the target is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object;
class Component;
class Scene;

/// Index and generation of an object's slot in its scene.
struct ObjectId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

namespace detail {
bool IsAlive(const Scene* scene, ObjectId id);
bool HoldsComponent(const Scene* scene, ObjectId id, const Component* component, std::uint64_t serial);
ObjectId IdOf(const Object& object);
Scene* SceneOf(const Object& object);
const Object& ObjectOf(const Component& component);
std::uint64_t SerialOf(const Component& component);
}  // namespace detail

/// Weak handle to an Object or a Component. `get()` is nullptr once the target has been destroyed (at the end of
/// the frame of its Destroy request), so "the target is gone" is always a safe test. Copyable, cheap.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) { Assign(target); }  // NOLINT(google-explicit-constructor)
    Ref(T& target) { Assign(&target); }  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : scene_(other.scene_), id_(other.id_), ptr_(other.ptr_), serial_(other.serial_) {}  // NOLINT

    T* get() const {
        // Checked here, not in the class body, so a Ref may name a type that is only declared.
        static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>);
        if (ptr_ == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return detail::IsAlive(scene_, id_) ? ptr_ : nullptr;
        } else {
            return detail::HoldsComponent(scene_, id_, ptr_, serial_) ? ptr_ : nullptr;
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Ref(); }

private:
    template <class U>
    friend class Ref;

    void Assign(T* target) {
        if (target == nullptr) return;
        ptr_ = target;
        if constexpr (std::is_same_v<T, Object>) {
            scene_ = detail::SceneOf(*target);
            id_ = detail::IdOf(*target);
        } else {
            const Object& owner = detail::ObjectOf(*target);
            scene_ = detail::SceneOf(owner);
            id_ = detail::IdOf(owner);
            serial_ = detail::SerialOf(*target);
        }
    }

    Scene* scene_ = nullptr;
    ObjectId id_{};
    T* ptr_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
