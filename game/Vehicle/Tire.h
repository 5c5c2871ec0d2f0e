// Tire: a wheel's visible, soft-looking tyre: mounts the wheel model, owns the wheel's friction material,
// counts what the wheel touches and flattens the tyre mesh where the ground pushes into it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Core/GameSettings.h"
#include "Core/UnlockableContentScriptable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

/// Lives on the wheel's body object. The deformation is only visual: the wheel stays a rigid circle for physics.
/// Every frame in which a camera of the scene's renderer sees the tyre (headless races and cars off the screen skip
/// it), 20 probes run outward from the inner radius to the outer one; where one hits the ground, the
/// vertices of its 18° sector are eased 30 % per frame toward the base shape scaled by (hit distance / outer
/// radius), and back toward the base shape where nothing is hit.
class Tire : public engine::Component {
public:
    /// One vertex of a sector: its index in the mesh and its undeformed position in the tyre's frame (m).
    struct VertexInfo {
        int idVertex = 0;
        glm::vec3 basePos{0.0f};
    };
    /// The vertices of one sector, in mesh index order.
    struct Beam {
        std::vector<VertexInfo> angleVerticesInfos;
    };

    /// The table always has this many sectors of ±kSectorHalfWidth degrees: they tile the circle only with
    /// m_nbSubdiv = 20, which the content keeps.
    static constexpr int kSectorCount = 20;
    static constexpr float kSectorHalfWidth = 9.0f;
    /// Fraction of the way to its target a vertex moves each frame.
    static constexpr float kEasing = 0.3f;
    /// m beyond its outer radius within which a camera must see a tyre for it to flatten.
    static constexpr float kSeenMargin = 3.0f;

    /// Authored: the wheel body.
    engine::Ref<engine::RigidBody> rigidBody;
    /// Colliders touching the wheel now (solid contacts).
    int contactCount = 0;
    /// Tag of the object touched most recently; empty while nothing touches.
    std::string contactType;

    /// Authored: sectors probed around the wheel (20).
    int m_nbSubdiv = kSectorCount;
    /// Authored, m: where the probes start, the deepest the tyre flattens to.
    float m_innerRadius = 0.35f;
    /// Authored, m: the undeformed outer radius; the model's tyre vertices lie within it.
    float m_outerRadius = 0.55f;

    /// Mounts the wheel item's model (replacing the one mounted), gives the wheel body a material of its own
    /// copied from its current one, picks the probe layers (opponents: `aIGroundLayerMask`, greyed and
    /// translucent model; player: `groundLayerMask`) and builds the sector table for the new mesh.
    void Init(const UnlockableContentScriptable& wheel, bool isOpponent, const GameSettings& game);

    /// The wheel's own material (friction, bounciness), made by Init.
    const engine::PhysicsMaterial& tirePhysicsMaterial() const { return m_tirePhysicsMaterial; }
    /// Sets the friction of the wheel's own material, on contacts already touching too.
    void SetFriction(float friction);

    /// Degrees per sector: 360 / m_nbSubdiv.
    float angleOffset() const { return 360.0f / static_cast<float>(m_nbSubdiv); }
    bool isOpponent() const { return m_isOpponent; }
    std::uint32_t ownLayerMask() const { return m_ownLayerMask; }
    /// The mounted model, or nullptr.
    engine::Object* mountedModel() const { return m_mesh.get(); }
    /// This tyre's own deformed mesh copy, or nullptr before a model is mounted.
    const engine::Mesh* tireMesh() const { return m_tireMesh.get(); }
    const std::vector<Beam>& sectors() const { return m_listVertexInfos; }

    /// Sector (0..19) a point of the tyre's frame falls in: the window [k·18 − 9, k·18 + 9) around the local up
    /// axis, counter-clockwise; the centre belongs to sector 0.
    static int SectorOf(glm::vec2 localPoint);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void ApplyOwnMaterial();
    void ShowAsOpponent(const GameSettings& game) const;
    void BuildSectorTable();
    void Deform();

    engine::PhysicsMaterial m_tirePhysicsMaterial;
    engine::Ref<engine::Object> m_mesh;
    engine::Ref<engine::MeshRenderer> m_meshFilter;
    std::shared_ptr<engine::Mesh> m_tireMesh;
    std::vector<glm::vec3> m_vertices;
    std::vector<Beam> m_listVertexInfos;
    /// Per sector: the flattening its vertices were last eased toward, and whether that pass left every one of
    /// them where it was (the same flattening then leaves them there again).
    struct Settled {
        float f = -1.0f;
        bool still = false;
    };
    std::array<Settled, kSectorCount> m_settled{};
    std::uint32_t m_ownLayerMask = 0;
    bool m_isOpponent = false;
};

}  // namespace Tarvo
