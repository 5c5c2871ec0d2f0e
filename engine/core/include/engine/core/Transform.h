// Position, rotation and scale of a scene object, local to its parent, with the world form derived on demand.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

/// Transform of one Object. Local values are stored; world values are computed from the parent chain and cached
/// until the object or an ancestor moves. Angles are degrees; Euler angles apply z, then x, then y.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }
    /// Parent transform, or nullptr for a root object.
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    /// Local Euler angles in degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    /// World position.
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const;
    void SetRotation(glm::quat q);
    /// World Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// World scale as the product of the chain's scales (exact without rotated, non-uniform parents).
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    glm::vec3 TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
    /// Rotates a direction (scale ignored).
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
    /// Rotates and scales a vector (position ignored).
    glm::vec3 TransformVector(glm::vec3 v) const { return glm::vec3(localToWorld() * glm::vec4(v, 0)); }

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates about the world z axis by `degrees` (the 2D rotation of the course).
    void RotateZ(float degrees);

    /// Increases whenever this transform's world placement may have changed.
    unsigned version() const { return version_; }

    static glm::quat Euler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    friend class Object;
    void MarkDirty();

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    unsigned version_ = 0;
};

}  // namespace engine
