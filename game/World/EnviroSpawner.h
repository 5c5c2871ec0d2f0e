// EnviroSpawner: builds a level's ground from its height curve (collider, bounds, decoration, terrain mesh) and writes random courses.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Core/EnviroType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Mesh;
class Random;
}  // namespace engine

namespace Tarvo {

struct GameAssets;
struct ObstacleSO;
class Level;

/// The curve's time runs 0..1 along the course and its value, scaled and offset, is the ground height:
/// a curve point (t, v) lies at world x = m_xOffset + t × m_xScale, y = v × m_yScale + m_yOffset (metres).
/// The terrain is built when the level announces its environment, then OnEnviroReady is raised.
class EnviroSpawner : public engine::Component {
public:
    /// Raised when a build has finished (the level places its vehicles on it).
    static inline engine::Event<> OnEnviroReady;

    // Authored per level.
    engine::Curve m_curve;
    int m_nbSubDiv = 100;     // sampling steps n: the ground is sampled n + 1 times
    float m_xOffset = 0.0f;   // m: world x of curve time 0
    float m_yOffset = 0.0f;   // m: world y of curve value 0
    float m_xScale = 100.0f;  // m: world length of the course
    float m_yScale = 10.0f;   // m: world height of curve value 1
    float m_width = 5.0f;     // m: extra road depth in the multi-racer mode
    int m_nbTrees = 0;        // decoration objects per build
    EnviroType m_enviroType = EnviroType::Green;
    /// Child that receives the ground collider, the mesh and its renderer (on the terrain layer).
    engine::Ref<engine::Object> m_enviroGO;
    /// Child that receives the three bounds boxes.
    engine::Ref<engine::Object> m_boundsGO;

    float scaleX() const { return m_xScale; }
    float scaleY() const { return m_yScale; }
    const engine::Curve& GetCurve() const { return m_curve; }
    void SetCurve(engine::Curve curve) { m_curve = std::move(curve); }
    /// Decoration spawned by the last build.
    const std::vector<engine::Ref<engine::Object>>& listTrees() const { return m_listTrees; }
    /// Patterns placed by the current random generation.
    const std::vector<const ObstacleSO*>& usedPatterns() const { return m_usedPatterns; }
    /// The terrain mesh of the last build, or nullptr.
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_mesh; }

    void EnviroSwitch(EnviroType enviroType);
    /// Replaces the mesh and its renderer, then builds.
    void SetupEnviro();
    /// Ground collider, bounds, decoration and mesh from the current curve; then OnEnviroReady.
    void CreateEnviro3D();
    /// Writes a new climbing curve and spawns its checkpoint, obstacle patterns and diamonds under this object.
    void GenerateRandom(Level& level, bool inEditor);
    /// The finish of a random course: 99 % of its length, at the height of the curve's end.
    glm::vec3 GetFinalPosition() const;
    /// Switches the bounds boxes off (the race is won).
    void DisableBounds();
    /// Draws come from engine::Random::Global() unless another source is given (it must outlive this one).
    void UseRandom(engine::Random& random) { m_random = &random; }

    /// The multi-racer mode: a lowered start zone for the grid and a wider road.
    static bool IsIOMode();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Layout;
    Layout MakeLayout() const;
    std::vector<glm::vec2> BuildOutline(const Layout& layout);
    void BuildBounds(const Layout& layout);
    void BuildDecoration(const Layout& layout);
    void BuildMesh(const Layout& layout, const std::vector<glm::vec2>& outline);
    float HeightAt(float t) const { return m_curve.Evaluate(t) * m_yScale + m_yOffset; }
    engine::Random& random() const;

    struct RandomCourse;
    void ClearGenerated();
    const ObstacleSO* DrawPattern(const std::vector<const ObstacleSO*>& patterns, float t);
    void PlacePattern(const ObstacleSO& pattern, RandomCourse& course, float& t);
    void SpawnCheckpoint(Level& level, float t, float g);
    void AddLinearKey(float time, float value);

    std::vector<engine::Ref<engine::Object>> m_listTrees;
    std::vector<const ObstacleSO*> m_usedPatterns;
    std::shared_ptr<engine::Mesh> m_mesh;
    engine::Ref<engine::MeshRenderer> m_meshRenderer;
    engine::Random* m_random = nullptr;
};

}  // namespace Tarvo
