/*
 * Stores an object's position, rotation and scale relative to its parent and derives world values
 * from them. Setters write the local values and call MarkDirty, which spreads down the hierarchy;
 * localToWorld rebuilds the cached matrix on the next read. World-space setters convert through
 * the parent and then use the local ones.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative gives 360 after the shift; fold it back so the range stays [0, 360).
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

// Turns about z first, then x, then y. ToEuler extracts in the same order, so the two must change
// together.
glm::quat Transform::Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
    ++version_;
    if (dirty_) {
        // Descendants are already dirty: a clean child under a dirty parent never exists.
        return;
    }
    dirty_ = true;
    for (Object* child : owner_->children()) child->transform().MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

// Normalising keeps repeated products, as in RotateZ, from drifting away from unit length.
void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(Euler(degrees)); }

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        const Transform* p = parent();
        // The parent is brought up to date before this transform is marked clean, which keeps the
        // rule that lets MarkDirty stop early.
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetPosition(glm::vec3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Takes out the parent's rotation: under a parent turned 90 degrees about z, a world turn of 120
// is stored as 30.
void Transform::SetRotation(glm::quat q) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }

// Multiplies axis by axis and ignores rotation: a parent's (2, 1, 1) and a local (3, 3, 1) give
// (6, 3, 1).
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetRotation(q);
    SetPosition(p);
}

// The new turn is multiplied on the left, so it goes about the world z axis, not the object's own.
void Transform::RotateZ(float degrees) {
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * rotation());
}

}  // namespace engine
