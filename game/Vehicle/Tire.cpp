// Tire: model mounting, the sector table, the per-frame probes and easing, and contact counting.
#include "Vehicle/Tire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarvo {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr int kTransparentQueue = 3000;

/// Signed angle (degrees, in (−180, 180]) from the local up axis to the point, counter-clockwise positive.
float SignedAngleFromUp(glm::vec2 p) {
    if (p.x == 0.0f && p.y == 0.0f) return 0.0f;
    const float s = std::atan2(-p.x, p.y) * kRadToDeg;
    return s <= -180.0f ? 180.0f : s;
}

bool InSectorWindow(float s, float a) {
    const float h = Tire::kSectorHalfWidth;
    return (a - h <= s && s < a + h) || (a - 360.0f - h <= s && s < a - 360.0f + h);
}

/// The model's meshes may be shared by every wheel built from the template: deform a copy.
std::shared_ptr<engine::Mesh> CopyOf(const engine::Mesh& source) {
    auto copy = std::make_shared<engine::Mesh>();
    copy->SetVertices(source.vertices());
    copy->SetNormals(source.normals());
    copy->SetUVs(source.uvs());
    copy->SetColors(source.colors());
    for (int i = 0; i < source.subMeshCount(); ++i) copy->SetTriangles(source.triangles(i), i);
    copy->RecalculateBounds();
    copy->MarkDynamic();
    return copy;
}

}  // namespace

int Tire::SectorOf(glm::vec2 localPoint) {
    const float s = SignedAngleFromUp(localPoint);
    for (int k = 0; k < kSectorCount; ++k) {
        if (InSectorWindow(s, static_cast<float>(k) * (360.0f / kSectorCount))) return k;
    }
    return 0;
}

void Tire::Init(const UnlockableContentScriptable& wheel, bool isOpponent, const GameSettings& game) {
    if (engine::Object* old = m_mesh.get()) old->Destroy();
    m_mesh = scene().Instantiate(wheel.contentToLoad, &object());
    m_meshFilter = m_mesh ? m_mesh->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    ApplyOwnMaterial();
    m_isOpponent = isOpponent;
    m_ownLayerMask = isOpponent ? game.aIGroundLayerMask : game.groundLayerMask;
    if (isOpponent) ShowAsOpponent(game);
    BuildSectorTable();
}

void Tire::ApplyOwnMaterial() {
    engine::RigidBody* body = rigidBody.get();
    if (body == nullptr) return;
    if (body->material()) {
        m_tirePhysicsMaterial = *body->material();
    } else if (!body->attachedColliders().empty()) {
        m_tirePhysicsMaterial = body->attachedColliders().front()->effectiveMaterial();
    }
    SetFriction(m_tirePhysicsMaterial.friction);
}

void Tire::SetFriction(float friction) {
    m_tirePhysicsMaterial.friction = friction;
    engine::RigidBody* body = rigidBody.get();
    if (body == nullptr) return;
    body->SetMaterial(m_tirePhysicsMaterial);
    // A collider's own material would hide the body's: the wheel's material must win on every collider.
    for (engine::Collider* c : body->attachedColliders()) {
        if (c->material()) c->SetMaterial(m_tirePhysicsMaterial);
    }
}

void Tire::ShowAsOpponent(const GameSettings& game) const {
    if (!m_mesh) return;
    const float s = game.opponentSaturation;
    for (engine::MeshRenderer* r : m_mesh->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Materials are shared with the player's wheels: tint copies.
        for (auto& m : r->materials) {
            if (!m) continue;
            auto faded = std::make_shared<engine::Material>(*m);
            faded->SetBlend(engine::BlendMode::Transparent);
            faded->SetRenderQueue(kTransparentQueue);
            faded->SetColor({s, s, s, game.opponentOpacity});
            m = std::move(faded);
        }
    }
}

void Tire::BuildSectorTable() {
    m_listVertexInfos.clear();
    m_vertices.clear();
    m_settled.fill({});
    m_tireMesh.reset();
    engine::MeshRenderer* renderer = m_meshFilter.get();
    if (renderer == nullptr || renderer->mesh == nullptr) return;
    // Rebuilding from our own copy would bake the current deformation into the base shape.
    if (renderer->mesh != m_tireMesh) m_tireMesh = CopyOf(*renderer->mesh);
    renderer->mesh = m_tireMesh;
    m_vertices = m_tireMesh->vertices();
    m_listVertexInfos.resize(kSectorCount);
    for (int k = 0; k < kSectorCount; ++k) {
        const float a = static_cast<float>(k) * angleOffset();
        for (std::size_t i = 0; i < m_vertices.size(); ++i) {
            const glm::vec3 v = m_vertices[i];
            if (InSectorWindow(SignedAngleFromUp({v.x, v.y}), a)) {
                m_listVertexInfos[static_cast<std::size_t>(k)].angleVerticesInfos.push_back(
                    {static_cast<int>(i), v});
            }
        }
    }
}

void Tire::Start() {
    // The model may have been mounted by a template before Init: the table must match the mesh on screen.
    if (m_meshFilter && m_meshFilter->mesh != m_tireMesh) BuildSectorTable();
}

void Tire::Deform() {
    const float r = std::fmod(std::fmod(transform().eulerAngles().z, 360.0f) + 360.0f, 360.0f);
    const glm::vec3 p3 = transform().position();
    const glm::vec2 p{p3.x, p3.y};
    const auto sectors =
        static_cast<std::size_t>(std::clamp(m_nbSubdiv, 0, static_cast<int>(m_listVertexInfos.size())));
    // One fan of probes from the inner radius out to the outer one, cast as a batch: the ground near the
    // wheel is found once, not once a probe.
    std::array<engine::RaySegment, kSectorCount> probes;
    std::array<std::optional<engine::RaycastHit>, kSectorCount> hits;
    for (std::size_t k = 0; k < sectors; ++k) {
        const float a = (r + static_cast<float>(k) * angleOffset()) * kDegToRad;
        const glm::vec2 d{-std::sin(a), std::cos(a)};
        probes[k] = {p + d * m_innerRadius, d, m_outerRadius - m_innerRadius};
    }
    engine::PhysicsWorld::Of(scene()).RaycastBatch(std::span(probes).first(sectors),
                                                   std::span(hits).first(sectors), m_ownLayerMask);
    bool moved = false;
    for (std::size_t k = 0; k < sectors; ++k) {
        // Hit distance over the outer radius, 1 where the probe finds nothing.
        const float f = hits[k] ? glm::distance(p, hits[k]->point) / m_outerRadius : 1.0f;
        Settled& settled = m_settled[k];
        // Most sectors see no ground and have eased home: the same step from the same place changes nothing.
        if (settled.still && settled.f == f) continue;
        bool sectorMoved = false;
        for (const VertexInfo& info : m_listVertexInfos[k].angleVerticesInfos) {
            glm::vec3& v = m_vertices[static_cast<std::size_t>(info.idVertex)];
            const glm::vec3 before = v;
            v.x += kEasing * (info.basePos.x * f - v.x);
            v.y += kEasing * (info.basePos.y * f - v.y);
            v.z += kEasing * (info.basePos.z - v.z);
            sectorMoved = sectorMoved || v != before;
        }
        settled = {f, !sectorMoved};
        moved = moved || sectorMoved;
    }
    // The tyre only shrinks along its radius (f <= 1), so the base bounds hold every shape, and the faces the
    // camera sees keep their normals: only the positions go up, and only when they changed.
    if (moved) m_tireMesh->UpdateVertices(m_vertices);
}

void Tire::Update() {
    if (m_listVertexInfos.empty()) BuildSectorTable();
    if (m_tireMesh == nullptr) return;
    // The flattening is only seen: a scene that nobody draws (headless races) and a tyre no camera sees (a car
    // off the screen) skip the probes and the mesh. The margin lets a tyre coming into the picture settle first.
    const engine::Renderer* renderer = engine::Renderer::Of(scene());
    const engine::MeshRenderer* shown = m_meshFilter.get();
    if (renderer == nullptr || shown == nullptr) return;
    if (!renderer->Sees(transform().position(), m_outerRadius + kSeenMargin, shown->object().layer())) return;
    Deform();
}

void Tire::OnDestroy() {
    m_tireMesh.reset();
}

void Tire::OnCollisionEnter(const engine::Collision& collision) {
    ++contactCount;
    contactType = collision.collider != nullptr ? collision.collider->object().tag() : std::string();
}

void Tire::OnCollisionExit(const engine::Collision& /*collision*/) {
    --contactCount;
    if (contactCount == 0) contactType.clear();
}

}  // namespace Tarvo
