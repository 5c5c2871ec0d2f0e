/*
 * Owns a scene's objects and components, from creation through stepping to destruction. Objects
 * live in slots_ and are named by an index and a generation. Activate and Register take a
 * component through Awake and OnEnable into pendingStarts_, and RunStarts moves it on to updates_,
 * which RunPhase walks. Destroy only marks and queues; FlushDestroyed later runs the callbacks,
 * frees the memory and closes the gaps in updates_. Callbacks may re-enter these methods, so flags
 * are set and queues emptied before they run.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine {

namespace {
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

namespace detail {
// The scene pointer is looked up in the live list before it is dereferenced, so a handle that
// outlives its scene gets false instead of reading freed memory.
bool IsAlive(const Scene* scene, ObjectId id) {
    const auto& live = LiveScenes();
    return scene && std::find(live.begin(), live.end(), scene) != live.end() && scene->IsAlive(id);
}

// The address alone proves nothing, since a new component may be allocated where a freed one
// stood; the serial must match too.
bool HoldsComponent(const Scene* scene, ObjectId id, const Component* component, std::uint64_t serial) {
    if (!IsAlive(scene, id)) return false;
    for (auto& c : scene->Get(id)->components()) {
        if (c.get() == component) return c->serial() == serial;
    }
    return false;
}
}  // namespace detail

Scene::Scene() { LiveScenes().push_back(this); }

// The scene leaves LiveScenes last, so detail::IsAlive still accepts it while the callbacks and
// the systems' destructors run.
Scene::~Scene() {
    tearingDown_ = true;
    for (Object* root : RootObjects()) Destroy(*root);
    FlushDestroyed();
    // Systems may hold references into one another: remove them newest first.
    while (!systems_.empty()) systems_.pop_back();
    std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

// Reuses the most recently freed slot, or appends one. The object is linked to its parent but not
// activated; that is left to the caller.
Object& Scene::NewObject(std::string name, Object* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new Object(*this, ObjectId{index, slot.generation}, std::move(name)));
    ++liveObjects_;
    Object& object = *slot.object;
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    return object;
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    Object& object = NewObject(std::move(name), parent);
    object.UpdateActivation();
    return object;
}

Object* Scene::Instantiate(std::string_view templateName, Object* parent) {
    return Build(templateName, parent, nullptr);
}

Object* Scene::Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation, Object* parent) {
    const Placement placement{position, rotation};
    return Build(templateName, parent, &placement);
}

// The root gets its UpdateActivation call only after the builder has run and the placement is set,
// so components woken by that call find the object complete and in position.
Object* Scene::Build(std::string_view templateName, Object* parent, const Placement* placement) {
    const Templates::Builder* builder = Templates::Find(templateName);
    if (builder == nullptr) {
        Log::Error("Unknown template: ", templateName);
        return nullptr;
    }
    Object& root = NewObject(std::string(templateName), parent);
    root.building_ = true;
    // Copy: a builder may register templates and invalidate the registry entry.
    const Templates::Builder build = *builder;
    build(root);
    if (placement != nullptr) root.transform().SetPositionAndRotation(placement->position, placement->rotation);
    WakeDormantRoot(root);
    return &root;
}

Object& Scene::CreateDormantRoot(std::string name) {
    Object& root = NewObject(std::move(name), nullptr);
    root.building_ = true;
    return root;
}

void Scene::WakeDormantRoot(Object& root) {
    root.building_ = false;
    root.UpdateActivation();
}

// Awake runs once and comes before the enabled check, so a disabled component passed here still
// gets it. The conditions are tested after Awake because Awake may destroy or disable the
// component.
void Scene::Activate(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.destroying_ || !c.enabled_ || !c.object_->activeInHierarchy_ || c.enabledInScene_) return;
    c.enabledInScene_ = true;
    Register(c);
    c.OnEnable();
}

// Clearing the flag before OnDisable keeps a nested call from running OnDisable twice.
void Scene::Deactivate(Component& c) {
    if (!c.enabledInScene_) return;
    c.enabledInScene_ = false;
    Unregister(c);
    routines_.StopAll(&c);
    c.OnDisable();
}

// An unstarted component waits in pendingStarts_; RunStarts calls this again after Start to put it
// in updates_. SIZE_MAX in updateSlot_ means not listed, and the check keeps a component from
// being stepped twice.
void Scene::Register(Component& c) {
    if (!c.started_) {
        pendingStarts_.push_back(&c);
        return;
    }
    if (c.updateSlot_ != SIZE_MAX) return;
    c.updateSlot_ = updates_.size();
    updates_.push_back(&c);
}

// Leaves a null instead of erasing, so the other components' updateSlot_ values and the index of a
// running RunPhase walk stay right.
void Scene::Unregister(Component& c) {
    if (c.updateSlot_ != SIZE_MAX) {
        updates_[c.updateSlot_] = nullptr;
        c.updateSlot_ = SIZE_MAX;
        ++updateHoles_;
    }
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::Destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    // Out of the step lists at once; OnDisable and OnDestroy come at the end of the frame.
    for (auto& c : object.components_) {
        c->destroying_ = true;
        Unregister(*c);
    }
    for (Object* child : object.children_) Destroy(*child);
    // Only the top of a destroyed subtree is queued, since DestroyNow takes the children along. A
    // child destroyed before its parent has its own, earlier entry and has left children_ by the
    // parent's turn.
    if (object.parent_ == nullptr || !object.parent_->destroying_) destroyQueue_.push_back(object.id_);
}

void Scene::Destroy(Object& object, float delay) {
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    // The id is stored rather than a pointer, so an object destroyed sooner resolves to null when
    // the entry falls due.
    delayedDestroys_.push_back({object.id_, clock_.gameTicks + Ticks::FromFloatSeconds(delay)});
}

void Scene::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    Unregister(component);
    componentDestroyQueue_.push_back({component.object_->id_, &component, component.serial_});
}

void Scene::RunDelayedDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (clock_.gameTicks >= delayedDestroys_[i].atTicks) {
            const ObjectId id = delayedDestroys_[i].id;
            // The next entry moves into this place, so i stays put. With entries due at 100, 200
            // and 50 and the clock at 120, the first and third go and 200 remains.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (Object* o = Get(id)) Destroy(*o);
        } else {
            ++i;
        }
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy handlers may destroy more: loop until nothing is left.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Moved out first, so requests made by handlers land in the emptied queue and wait for the
        // next round instead of growing the vector being walked.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& d : components) {
            if (detail::HoldsComponent(this, d.owner, d.component, d.serial)) DestroyComponentNow(*d.component);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : objects) {
            if (Object* o = Get(id)) DestroyNow(*o);
        }
    }
    CompactUpdates();
}

namespace {
void CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.children()) CollectSubtree(*child, out);
}
}  // namespace

// The whole subtree is deactivated before the first OnDestroy, so handlers find their relatives
// still allocated. Components are walked by index because a callback may add to components_ and
// move its storage.
void Scene::DestroyNow(Object& root) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    for (Object* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) Deactivate(*o->components_[i]);
    }
    for (Object* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Needed again: Deactivate returns early for a component that was not enabled, and it
            // stops routines before OnDisable, which may start new ones.
            routines_.StopAll(&c);
            if (c.awoken_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.OnDestroy();
            }
            c.subscriptions_.clear();
        }
    }
    if (root.parent_ != nullptr) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    // CollectSubtree lists parents first, so the reverse walk frees children before parents. A
    // handle {3, 5} fails once slot 3 is at generation 6, even with a new object in it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Slot& slot = slots_[(*it)->id_.index];
        // Handles compare generations: bump before freeing so none can see the dying object.
        ++slot.generation;
        std::unique_ptr<Object> dying = std::move(slot.object);
        freeSlots_.push_back((*it)->id_.index);
        --liveObjects_;
        dying.reset();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    Deactivate(c);
    routines_.StopAll(&c);
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    c.subscriptions_.clear();
    auto& list = c.object_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Slides live entries down in order; out never passes the read position, so nothing unread is
// overwritten. [A, null, B] becomes [A, B], and B's updateSlot_ goes from 2 to 1.
void Scene::CompactUpdates() {
    if (updateHoles_ == 0) return;
    std::size_t out = 0;
    for (Component* c : updates_) {
        if (c == nullptr) continue;
        c->updateSlot_ = out;
        updates_[out++] = c;
    }
    updates_.resize(out);
    updateHoles_ = 0;
}

void Scene::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> starting;
        starting.swap(pendingStarts_);
        for (Component* c : starting) {
            // Unregister cannot reach this swapped-out batch, so the flags are checked here. A
            // component disabled and enabled again by an earlier Start also sits in the new
            // pendingStarts_; started_ stops its second entry.
            if (c == nullptr || !c->enabledInScene_ || c->destroying_ || c->started_) continue;
            c->started_ = true;
            c->Start();
            if (c->enabledInScene_ && !c->destroying_) Register(*c);
        }
    }
}

void Scene::RunPhase(Phase phase) {
    // Components that join during the walk get their first call next time; those that leave are skipped.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (c == nullptr) continue;
        switch (phase) {
            case Phase::Fixed: c->FixedUpdate(); break;
            case Phase::Update: c->Update(); break;
            case Phase::Late: c->LateUpdate(); break;
        }
    }
}

void Scene::RunFixedUpdate() { RunPhase(Phase::Fixed); }
void Scene::RunUpdate() { RunPhase(Phase::Update); }
void Scene::RunLateUpdate() { RunPhase(Phase::Late); }

// Returns the first match in slot order, which is not creation order once slots are reused.
// Inactive objects are passed over.
Object* Scene::Find(std::string_view name) const {
    for (const Slot& s : slots_) {
        if (s.object && s.object->activeInHierarchy_ && s.object->name_ == name) return s.object.get();
    }
    return nullptr;
}

std::vector<Object*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const Slot& s : slots_) {
        if (s.object && s.object->activeInHierarchy_ && s.object->tag_ == tag) out.push_back(s.object.get());
    }
    return out;
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (const Slot& s : slots_) {
        if (s.object && s.object->parent_ == nullptr) out.push_back(s.object.get());
    }
    return out;
}

// An object marked by Destroy still counts as alive until DestroyNow bumps its generation.
bool Scene::IsAlive(ObjectId id) const {
    return id.index < slots_.size() && slots_[id.index].generation == id.generation && slots_[id.index].object;
}

Object* Scene::Get(ObjectId id) const { return IsAlive(id) ? slots_[id.index].object.get() : nullptr; }

}  // namespace engine
