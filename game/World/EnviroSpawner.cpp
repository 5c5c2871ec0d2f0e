/*
 * Turns one height curve into everything a course stands on. A change of environment drops the old
 * renderer and starts a build: the layout is fixed, the curve is sampled into a closed outline
 * that becomes the ground collider, bounds and trees are added, and the same outline is swept into
 * a five-strip mesh before listeners are told. Random generation is a separate step that rewrites
 * the curve and spawns the objects on it, so it has to run before the build that should show it.
 */
#include "World/EnviroSpawner.h"

#include <algorithm>
#include <array>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameManager.h"
#include "World/Checkpoint.h"
#include "World/Diamond.h"
#include "World/Obstacles/Bridge.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/ObstacleLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {
// Road top, front bevel, back bevel, front slope and front wall, in this order; tones, vertex
// lists and material slots share the index.
constexpr int kSubMeshes = 5;
constexpr float kWallBelowLowest = 10.0f;  // m the front wall reaches below the lowest point of the outline

// Tones used when the environment names a material nobody registered: the slab still reads as a solid block.
constexpr std::array<glm::vec4, kSubMeshes> kFallbackTones{{
    {0.55f, 0.42f, 0.30f, 1.0f},
    {0.45f, 0.34f, 0.24f, 1.0f},
    {0.45f, 0.34f, 0.24f, 1.0f},
    {0.38f, 0.28f, 0.20f, 1.0f},
    {0.30f, 0.22f, 0.16f, 1.0f},
}};

const GameAssets* Assets() { return GameServices::Current().assets; }

const Enviro* EnviroOf(EnviroType type) {
    const GameAssets* assets = Assets();
    const auto index = static_cast<std::size_t>(type);
    if (assets == nullptr || index >= assets->listEnviroRealist.size()) return nullptr;
    return &assets->listEnviroRealist[index];
}

// Zero weights on both sides pull the tangent handles onto the key, so neighbouring keys join in a
// straight line.
engine::Keyframe LinearKey(float time, float value) {
    return {.time = time, .value = value, .inTangent = 0.0f, .outTangent = 0.0f, .inWeight = 0.0f,
            .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both};
}
}  // namespace

/// Start-zone constants of one build: B the start zone's length, C and D the world x of its two flat corners,
/// W the extra road depth.
struct EnviroSpawner::Layout {
    bool io = false;
    float B = 50.0f;
    float C = 0.0f;
    float D = 7.5f;
    float W = 0.0f;
    int n = 1;
};

struct EnviroSpawner::RandomCourse {
    float g = 0.0f;      // base height
    float last = 0.01f;  // value of the last random key
    float lastDiamond = 0.0f;
};

bool EnviroSpawner::IsIOMode() {
    const GameConfig* config = GameServices::Current().config;
    return (config != nullptr && config->game.cohortFakeMulti != 0) || GameManager::isInTournament();
}

engine::Random& EnviroSpawner::random() const { return m_random ? *m_random : engine::Random::Global(); }

void EnviroSpawner::Awake() {
    Listen(Level::OnEnviroTypeUpdate, [this](EnviroType type) { EnviroSwitch(type); });
}

void EnviroSpawner::OnDestroy() {
    if (auto* renderer = m_meshRenderer.get()) renderer->mesh.reset();
    m_mesh.reset();
}

void EnviroSpawner::EnviroSwitch(EnviroType enviroType) {
    m_enviroType = enviroType;
    SetupEnviro();
}

void EnviroSpawner::SetupEnviro() {
    // BuildMesh adds a fresh renderer to the same ground object, so the old one has to go first.
    if (auto* renderer = m_meshRenderer.get()) scene().Destroy(*renderer);
    m_meshRenderer.Reset();
    CreateEnviro3D();
}

EnviroSpawner::Layout EnviroSpawner::MakeLayout() const {
    Layout l;
    l.io = IsIOMode();
    const GameConfig* config = GameServices::Current().config;
    // The start zone's far end stays at x 50 while its near end moves back: B 50 gives C 0 and D
    // 7.5, B 100 gives C -50 and D -42.5.
    l.B = l.io ? (config ? config->game.iOStartZoneSize : 100.0f) : 50.0f;
    l.C = 50.0f - l.B;
    l.D = 57.5f - l.B;
    l.W = l.io ? m_width : 0.0f;
    l.n = std::max(1, m_nbSubDiv);
    return l;
}

void EnviroSpawner::CreateEnviro3D() {
    // OnEnviroReady is not raised on this path.
    if (!m_enviroGO || !m_boundsGO) {
        engine::Log::Debug("EnviroSpawner without its ground or bounds object");
        return;
    }
    const Layout layout = MakeLayout();
    // Both collider and mesh use this one outline. Sampling again would draw new jitter and part
    // the visible road from the one the wheels touch.
    const std::vector<glm::vec2> outline = BuildOutline(layout);
    BuildBounds(layout);
    BuildDecoration(layout);
    BuildMesh(layout, outline);
    OnEnviroReady.Raise();
}

std::vector<glm::vec2> EnviroSpawner::BuildOutline(const Layout& l) {
    const GameConfig* config = GameServices::Current().config;
    const float jitter = config ? config->game.randomVariationScale : 0.15f;
    std::vector<glm::vec2> p;
    p.reserve(static_cast<std::size_t>(2 * l.n + 6));
    const float h0 = HeightAt(0.0f);
    // These corners take indices 0 and 1 and push the first curve sample to index 2, which
    // BuildMesh counts on.
    if (l.io) {
        p.emplace_back(l.C, h0 - 25.0f);
        p.emplace_back(l.D, h0 - 25.0f);
    }
    // Starting from zero keeps the underside at -2 or lower even when the whole ground lies above
    // zero.
    float lowest = 0.0f;
    for (int j = 0; j <= l.n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(l.n);
        // A value is drawn for every sample, kept or not, so the sequence does not depend on n.
        const float r = random().Range(-jitter, jitter);
        // With n 100 this is 10, 15, 20 up to 90: seventeen samples, and none near the start or
        // finish.
        const bool jittered = j >= 10 && j % 5 == 0 && j <= l.n - 10;
        const float y = HeightAt(t) + (jittered ? r : 0.0f);
        lowest = std::min(lowest, y);
        p.emplace_back(m_xOffset + t * m_xScale, y);
    }
    for (int i = l.n; i >= 0; --i) {
        p.emplace_back(m_xOffset + (static_cast<float>(i) / static_cast<float>(l.n)) * m_xScale, lowest - 2.0f);
    }
    if (l.io) {
        p.emplace_back(l.D, lowest + m_yOffset - 27.0f);
        p.emplace_back(l.C, lowest + m_yOffset - 27.0f);
    }
    engine::Object& ground = *m_enviroGO;
    ground.SetLayer(engine::Physics::kTerrainLayer);
    // A chain loop rather than decomposed polygons, so that wheels roll over sample joints without snagging.
    ground.AddComponent<engine::ChainCollider>(p, true);
    return p;
}

void EnviroSpawner::BuildBounds(const Layout& l) {
    const float xO = m_xOffset, yO = m_yOffset, xS = m_xScale, yS = m_yScale;
    const float grid = l.io ? l.B - 50.0f : 0.0f;  // how far the start zone reaches before the normal course
    struct Box {
        glm::vec2 size, centre;
    };
    // A lid above the course, then a wall before its start and one past its finish. With the
    // default scales and no grid the lid spans x 0 to 100 and y 12.5 to 22.5. In the multi-racer
    // mode the lid stretches back by grid, and the first wall moves back as far and reaches 25 m
    // lower for the sunken start zone.
    const std::array<Box, 3> boxes{{
        {{xS + grid, yS}, {xO + 0.5f * xS - 0.5f * grid, yO + 1.75f * yS}},
        {{xS, 3.0f * yS + (l.io ? 25.0f : 0.0f)}, {xO - 0.5f * xS - grid, yO + 1.5f * yS - (l.io ? 12.5f : 0.0f)}},
        {{xS, 3.0f * yS}, {xO + 1.5f * xS, yO + 1.5f * yS}},
    }};
    engine::Object& bounds = *m_boundsGO;
    for (const Box& b : boxes) {
        auto& box = bounds.AddComponent<engine::BoxCollider>(b.size);
        box.SetOffset(b.centre);
    }
    bounds.SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void EnviroSpawner::BuildDecoration(const Layout& l) {
    // Cleared before the environment is looked up, so a rebuild does not add to the old trees and
    // an unknown environment ends with none.
    for (auto& tree : m_listTrees) {
        if (auto* o = tree.get()) o->Destroy();
    }
    m_listTrees.clear();
    const Enviro* enviro = EnviroOf(m_enviroType);
    if (enviro == nullptr || enviro->listTrees.empty()) return;
    const int setSize = static_cast<int>(enviro->listTrees.size());
    for (int i = 0; i < m_nbTrees; ++i) {
        const int s = random().Range(0, l.n - 10);
        const int k = random().Range(0, setSize);
        const float t = static_cast<float>(s) / static_cast<float>(l.n);
        engine::Object* tree = scene().Instantiate(enviro->listTrees[static_cast<std::size_t>(k)], m_enviroGO.get());
        if (tree == nullptr) continue;
        // This z is the middle of the back bevel, and the 1 m drop sinks the foot of the tree into
        // its slope.
        tree->transform().SetPosition({m_xOffset + m_xScale * t, HeightAt(t) - 1.0f, l.W + 2.1f});
        m_listTrees.emplace_back(tree);
    }
}

void EnviroSpawner::BuildMesh(const Layout& l, const std::vector<glm::vec2>& outline) {
    const float F = l.W + 1.6f;
    const float G = l.W + 2.6f;
    std::array<std::vector<glm::vec3>, kSubMeshes> lists;
    for (auto& list : lists) list.reserve(static_cast<std::size_t>(2 * l.n + 6));
    // The front wall reaches well below the lowest ground, so a wide screen never sees under the block where
    // the ground climbs high above its lowest point (the start ramp of the multi-racer mode).
    float lowest = outline.front().y;
    for (const glm::vec2& p : outline) lowest = std::min(lowest, p.y);
    const float wallFloor = lowest - kWallBelowLowest;
    // Adds one cross-section, two vertices to each strip, so the lists stay equally long and can
    // share one index scheme. Strips repeat the vertices on their shared edges, which lets each
    // strip have its own normals and texture coordinates.
    auto column = [&](float x, float y) {
        lists[0].insert(lists[0].end(), {{x, y, -1.6f}, {x, y, F}});
        lists[1].insert(lists[1].end(), {{x, y, -1.6f}, {x, y - 0.5f, -2.6f}});
        lists[2].insert(lists[2].end(), {{x, y, F}, {x, y - 0.5f, G}});
        lists[3].insert(lists[3].end(), {{x, y - 0.5f, -2.6f}, {x, y - 3.5f, -5.6f}});
        // With a floor at -12, a road height of 5 reaches down to -18.5 by the first term, while a
        // height of 20 would stop at -3.5 and takes the floor instead.
        lists[4].insert(lists[4].end(), {{x, y - 3.5f, -5.6f}, {x, std::min(y - 23.5f, wallFloor), -10.6f}});
    };
    const float n = static_cast<float>(l.n);
    // Only the first n + 1 outline points become columns; those after them serve the collider and
    // the search for the lowest point.
    for (int i = 0; i <= l.n; ++i) {
        const glm::vec2 point = outline[static_cast<std::size_t>(i)];
        if (i == 0) column(m_xOffset - l.B, point.y);
        if (l.io && i < 3) {
            column(point.x, point.y);
        } else {
            // The outline index is shared by both modes: in the multi-racer mode the two start-zone corners come
            // first, so the last two curve samples never become columns.
            const float u = (l.io ? static_cast<float>(i - 2) : static_cast<float>(i)) / n;
            column(m_xOffset + u * m_xScale, point.y);
        }
        if (i == l.n) column(m_xOffset + m_xScale + 50.0f, point.y);
    }

    // The n + 1 columns and one extra at each end give 2n + 6 vertices per strip: 206 for n 100.
    const auto N = static_cast<std::uint32_t>(lists[0].size());
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    vertices.reserve(N * kSubMeshes);
    uvs.reserve(N * kSubMeshes);
    auto mesh = std::make_shared<engine::Mesh>();
    std::array<std::vector<std::uint32_t>, kSubMeshes> triangles;
    for (int s = 0; s < kSubMeshes; ++s) {
        const auto& list = lists[static_cast<std::size_t>(s)];
        glm::vec2 lo{list.front().x, list.front().z}, hi = lo;
        for (const auto& v : list) {
            lo = glm::min(lo, glm::vec2(v.x, v.z));
            hi = glm::max(hi, glm::vec2(v.x, v.z));
        }
        for (const auto& v : list) {
            // The minimum is added, not subtracted: the materials' tiling was tuned on these coordinates.
            uvs.emplace_back((v.x + lo.x) / (hi.x - lo.x), (v.z + lo.y) / (hi.y - lo.y));
            vertices.push_back(v);
        }
        const std::uint32_t b = static_cast<std::uint32_t>(s) * N;
        auto& tri = triangles[static_cast<std::size_t>(s)];
        tri.reserve(3 * N);
        // Strips 0 and 2 list their front vertex first and the others their back vertex, so the
        // winding has to flip for the normals to face up or to the front.
        const bool topFacing = s == 0 || s == 2;
        for (std::uint32_t k = 0; k + 2 < N; k += 2) {
            if (topFacing) {
                tri.insert(tri.end(), {b + k, b + k + 1, b + k + 2, b + k + 1, b + k + 3, b + k + 2});
            } else {
                tri.insert(tri.end(), {b + k, b + k + 2, b + k + 1, b + k + 1, b + k + 2, b + k + 3});
            }
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetSubMeshCount(kSubMeshes);
    for (int s = 0; s < kSubMeshes; ++s) mesh->SetTriangles(std::move(triangles[static_cast<std::size_t>(s)]), s);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    std::vector<std::shared_ptr<engine::Material>> materials;
    const Enviro* enviro = EnviroOf(m_enviroType);
    const auto& find = GameServices::Current().findMaterial;
    for (int s = 0; s < kSubMeshes; ++s) {
        std::shared_ptr<engine::Material> material;
        if (enviro != nullptr && static_cast<std::size_t>(s) < enviro->listMaterials.size() && find) {
            material = find(enviro->listMaterials[static_cast<std::size_t>(s)]);
        }
        if (!material) {
            material = std::make_shared<engine::Material>(
                engine::MaterialDef{.name = "Enviro", .color = kFallbackTones[static_cast<std::size_t>(s)]});
        }
        materials.push_back(std::move(material));
    }
    m_mesh = mesh;
    m_meshRenderer = m_enviroGO->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(materials));
}

glm::vec3 EnviroSpawner::GetFinalPosition() const {
    return {m_xOffset + 0.99f * m_xScale, HeightAt(1.0f), 0.0f};
}

void EnviroSpawner::DisableBounds() {
    if (auto* bounds = m_boundsGO.get()) bounds->SetActive(false);
}

// ---- Random courses ----

void EnviroSpawner::AddLinearKey(float time, float value) { m_curve.AddKey(LinearKey(time, value)); }

void EnviroSpawner::ClearGenerated() {
    // The template's first three children (ground, bounds, furniture) stay; everything generated earlier goes.
    const auto& children = object().children();
    for (std::size_t i = 3; i < children.size(); ++i) {
        if (!children[i]->isDestroying()) children[i]->Destroy();
    }
}

// Walks f along the curve's time up to 0.95. Each pass steps by s to t and then does one of three
// things: lays the checkpoint's stretch, tries to place an obstacle pattern or adds a random
// climbing key. A diamond may follow any of them. Spawned objects hang under this one, where
// ClearGenerated finds them on the next run.
void EnviroSpawner::GenerateRandom(Level& level, bool inEditor) {
    const GameConfig* config = GameServices::Current().config;
    const int pointCount = inEditor ? 90 : (config ? config->randomGenerator.pointCount : 0);
    // Outside the editor and without a config the count is 0, so pc and s become 1, f starts at 3,
    // the loop does not run and the course is flat.
    const float pc = static_cast<float>(std::max(1, pointCount));
    const float s = 1.0f / pc;
    const float maxDiff = inEditor ? s : (config ? config->randomGenerator.maxDiffBetweenPoints : 0.0f) / pc;
    const float minDiff = -maxDiff / 2.0f;

    ClearGenerated();
    m_curve = engine::Curve();
    AddLinearKey(0.0f, 0.01f);
    AddLinearKey(s, 0.01f);
    m_usedPatterns.clear();

    std::vector<const ObstacleSO*> patterns;
    if (const GameAssets* assets = Assets()) {
        for (const auto& name : assets->obstacles) {
            if (const ObstacleSO* pattern = ObstacleLibrary::Find(name)) {
                patterns.push_back(pattern);
            } else {
                engine::Log::Debug("Unknown obstacle pattern: ", name);
            }
        }
    }

    RandomCourse course;
    float f = 3.0f / pc;
    float nextObstacle = 0.1f;
    bool checkpointPlaced = false;
    while (f < 0.95f) {
        float t = f + s;
        // Tested before obstacles, so the first step inside the window takes the checkpoint. The
        // 0.03 stretch after it is 3 m on a 100 m course and stays free of obstacles and random
        // keys.
        if (t > 0.4f && t < 0.6f && !checkpointPlaced) {
            AddLinearKey(t, course.g);
            AddLinearKey(t + 0.03f, std::max(course.g, 0.01f));
            SpawnCheckpoint(level, t, course.g);
            checkpointPlaced = true;
            f = t + 0.03f;
        } else if (nextObstacle < t && t < 0.9f) {
            // PlacePattern moves t to the pattern's end, so the 0.05 gap is counted from there.
            // When nothing fits, the gap still applies and the step adds no key.
            if (const ObstacleSO* pattern = patterns.empty() ? nullptr : DrawPattern(patterns, t)) {
                PlacePattern(*pattern, course, t);
            }
            nextObstacle = t + 0.05f;
            f = t;
        } else {
            course.g += s;
            const float r = random().Range(minDiff, maxDiff);
            // The clamp limits how far a key departs from the base height. On the first step in
            // the editor with r 0, g is 0.0111, the clamp yields 0.0111 and v is 0.0222.
            const float v = course.g + std::clamp(course.g + r + 0.01f - course.last, minDiff, maxDiff);
            AddLinearKey(t, v);
            course.last = v;
            f = t;
        }
        // At least 5 m since the last diamond, then a 30 in 100 chance; the short circuit means no
        // number is drawn while too close.
        if (f > course.lastDiamond + 5.0f / m_xScale && random().Range(0, 100) < 30) {
            const GameAssets* assets = Assets();
            if (assets != nullptr) {
                scene().Instantiate(assets->diamondPrefab,
                                    {f * m_xScale + m_xOffset, course.last * m_yScale + m_yOffset + 1.0f, 0.0f},
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &object());
            }
            course.lastDiamond = f;
        }
    }
    AddLinearKey(1.0f, course.last);
}

// Draws at random until a pattern is both unused and short enough to end by 0.9, and gives up with
// null on the fiftieth draw. A 20 m pattern on a 100 m course needs 0.2, so it fits at t 0.65 and
// not at 0.75. The list must not be empty.
const ObstacleSO* EnviroSpawner::DrawPattern(const std::vector<const ObstacleSO*>& patterns, float t) {
    const int count = static_cast<int>(patterns.size());
    int a = 0;
    for (;;) {
        const ObstacleSO* pattern = patterns[static_cast<std::size_t>(random().Range(0, count))];
        const bool unused = std::find(m_usedPatterns.begin(), m_usedPatterns.end(), pattern) == m_usedPatterns.end();
        if (unused && pattern->curve.lastTime() / m_xScale <= 0.9f - t) return a <= 48 ? pattern : nullptr;
        if (a > 48) return nullptr;
        // Every pattern has been used: the course takes the draw as it is, whatever its length.
        if (m_usedPatterns.size() >= patterns.size()) return pattern;
        ++a;
    }
}

// Pattern data is in metres and is divided by the scales to become curve units. A pattern ending
// 20 m along and 3 m up moves t by 0.2 and g by 0.3 on the default scales. Objects and keys are
// placed from the starting t and g, so both advance last.
void EnviroSpawner::PlacePattern(const ObstacleSO& pattern, RandomCourse& course, float& t) {
    m_usedPatterns.push_back(&pattern);
    for (const PrefabData& data : pattern.objectsDatas) {
        const glm::vec3 at{t * m_xScale + data.position.x + m_xOffset,
                           course.g * m_yScale + data.position.y + m_yOffset - 0.5f, 0.0f};
        engine::Object* piece = scene().Instantiate(data.prefab, at, data.rotation, &object());
        if (piece == nullptr) continue;
        piece->transform().SetLocalScale(data.scale);
        if (auto* body = piece->GetComponent<engine::RigidBody>()) body->SetType(data.isRigidbodyType);
        if (auto* polygon = piece->GetComponent<engine::PolygonCollider>()) polygon->SetPoints(data.colliderPoints);
        if (auto* bridge = piece->GetComponent<Bridge>()) bridge->SetLength(data.bridgeLength);
        // Diamonds inside a pattern count for the spacing too, so GenerateRandom does not add
        // another right beside them.
        if (piece->GetComponent<Diamond>() != nullptr) {
            course.lastDiamond = std::max(course.lastDiamond, t + data.position.x / m_xScale);
        }
    }
    for (const engine::Keyframe& key : pattern.curve.keys()) {
        AddLinearKey(t + key.time / m_xScale, course.g + key.value / m_yScale);
    }
    if (pattern.curve.length() > 0) {
        const engine::Keyframe& end = pattern.curve.keys().back();
        course.g += end.value / m_yScale;
        t += end.time / m_xScale;
    }
}

void EnviroSpawner::SpawnCheckpoint(Level& level, float t, float g) {
    const GameAssets* assets = Assets();
    if (assets == nullptr) return;
    engine::Object* checkpoint =
        scene().Instantiate(assets->checkpointPrefab, {t * m_xScale + m_xOffset, g * m_yScale + m_yOffset - 0.25f, 0.0f},
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &object());
    if (checkpoint == nullptr) return;
    // A prefab without the component stays in the scene but does not enter the level's list.
    if (auto* component = checkpoint->GetComponent<Checkpoint>()) level.checkpointList.emplace_back(component);
}

}  // namespace Tarvo
