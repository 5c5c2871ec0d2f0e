/*
 * Implements the scene tree: parenting, sibling order, lookup by name and the active state that
 * decides when components wake. activeInHierarchy_ caches the combined state of an object and its
 * ancestors; SetActive and SetParent call UpdateActivation, which refreshes it from the top down
 * and tells the scene about each component. Children are held as plain pointers, and components
 * are owned by their object.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::uint64_t g_nextSerial = 0;
}

Object::Object(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
    // Layers run from 0 to 31; anything else is logged and the old layer stays.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer out of range: ", layer, " on ", name_);
        return;
    }
    layer_ = layer;
}

void Object::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Object* c : children_) c->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActivation();
}

void Object::Destroy() { scene_->Destroy(*this); }

bool Object::ShouldBeActive() const {
    // Reads the parent's cached state, so a parent must be updated before its children. An object
    // still being built counts as inactive, which keeps its components asleep.
    return activeSelf_ && !building_ && (parent_ == nullptr || parent_->activeInHierarchy_);
}

void Object::UpdateActivation() {
    const bool should = ShouldBeActive();
    // If the combined state is unchanged, nothing below can change either, so the walk ends here.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // Callbacks may add components or children: walk by index, and over a copy of the children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (activeInHierarchy_ != should) return;  // a callback flipped this object again; that call finished the job
        if (should) {
            scene_->Activate(c);
        } else {
            scene_->Deactivate(c);
        }
    }
    const std::vector<Object*> kids = children_;
    for (Object* child : kids) {
        // A callback may have moved a copied child to another parent; that move has already
        // updated it.
        if (child->parent_ == this) child->UpdateActivation();
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    // The owner and serial are set and the component is stored before activation, since waking
    // code may use its object at once. The reference stays valid because only the owning pointer
    // moves.
    component->object_ = this;
    component->serial_ = ++g_nextSerial;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) scene_->Activate(c);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object would mean a loop, which would make every
    // upward walk endless.
    for (Object* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("Cannot parent ", name_, " under its own descendant ", parent->name_);
            return;
        }
    }
    // The world placement has to be read before the link changes, because it is derived from the
    // old parent chain.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // The cached world matrix belongs to the old chain. Without worldPositionStays the local
    // values are kept, so the object may jump in the world.
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetRotation(rotation);
        transform_.SetPosition(position);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        // World scale 2 under a parent scale of 4 gives a local 0.5. A parent axis of 0 cannot be
        // divided out, so the world value is used as it is.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        transform_.SetLocalScale(local);
    }
    // The new parent may be active where the old one was not, so components may wake or sleep
    // here.
    UpdateActivation();
}

int Object::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = siblingIndex();
    // Out-of-range indices go to the nearest end. Root objects have no sibling list and returned
    // above.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    const auto at = siblings.begin();
    // Rotating shifts only the children between the two places. In a b c d, moving a to index 2
    // gives b c a d; moving d to index 1 gives a d b c.
    if (from < to) std::rotate(at + from, at + from + 1, at + to + 1);
    else std::rotate(at + to, at + from, at + from + 1);
}

void Object::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->childCount() - 1);
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    // Each round matches one path part against direct children, and the first of equal names wins
    // without backtracking. An empty path returns this object, and "a/" finds the same child as
    // "a".
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* c : current->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Object* Object::FindDeep(std::string_view name) const {
    // Searches depth first: a match deep under the first child is found before the second child
    // itself.
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

namespace detail {
ObjectId IdOf(const Object& object) { return object.id(); }
Scene* SceneOf(const Object& object) { return &object.scene(); }
}  // namespace detail

}  // namespace engine
