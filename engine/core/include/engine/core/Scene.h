// The scene: owns objects and their components, the systems, the clocks and the routines, and runs each phase.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

/// One live scene. The most recently created live scene is Scene::Current(), which Time and static game code read.
/// Objects are destroyed at the end of the frame of their Destroy request; their handles read as empty after it.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Disables and destroys every object (OnDisable, OnDestroy), then the systems.
    ~Scene();

    static Scene* Current();

    /// A new, active, empty object.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// Builds the named template under `parent`. Unknown names log "Unknown template: <name>" and give nullptr.
    Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
    Object* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr);

    /// A root object whose subtree stays asleep (no Awake, no steps) until WakeDormantRoot: scenes and templates
    /// are built this way so every field is set before anything wakes.
    Object& CreateDormantRoot(std::string name);
    void WakeDormantRoot(Object& root);

    void Destroy(Object& object);
    /// Destroys after `delay` seconds of game time.
    void Destroy(Object& object, float delay);
    void Destroy(Component& component);

    /// First active object with this name (any depth).
    Object* Find(std::string_view name) const;
    std::vector<Object*> FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Object* o : RootObjects()) {
            if (T* t = o->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    std::vector<Object*> RootObjects() const;
    std::size_t objectCount() const { return liveObjects_; }
    bool IsAlive(ObjectId id) const;
    Object* Get(ObjectId id) const;

    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Phases, called by the FrameLoop in this order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDelayedDestroys();
    /// Removes every object and component destroyed during the frame.
    void FlushDestroyed();

private:
    friend class Object;
    friend class Component;

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    struct DelayedDestroy {
        ObjectId id;
        std::int64_t atTicks;
    };
    enum class Phase { Fixed, Update, Late };

    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    Object& NewObject(std::string name, Object* parent);
    Object* Build(std::string_view templateName, Object* parent, const Placement* placement);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    void RunPhase(Phase phase);
    void CompactUpdates();

    Clock clock_;
    RoutineScheduler routines_{clock_};
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveObjects_ = 0;
    std::vector<Component*> updates_;      // components receiving step calls; nullptr where one left
    std::size_t updateHoles_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<ObjectId> destroyQueue_;
    struct ComponentDestroy {
        ObjectId owner;
        Component* component;
        std::uint64_t serial;
    };
    std::vector<ComponentDestroy> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool tearingDown_ = false;
};

}  // namespace engine
