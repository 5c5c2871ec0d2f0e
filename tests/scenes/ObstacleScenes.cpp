// Obstacle scenes: one shipped pattern on a short course, restyled for an environment, with a stand-in car
// driving into it, seen from the race camera ("obstacle-<pattern>", and "obstacle-<pattern>-<environment>").
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/GameAssets.h"
#include "SandboxScenes.h"
#include "World/CameraController.h"
#include "World/EnviroSpawner.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/ObstacleLibrary.h"
#include "World/Obstacles/Bridge.h"
#include "World/Obstacles/FloatingObject.h"
#include "World/Obstacles/ObstacleContent.h"
#include "World/StandInCar.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;

constexpr const char* kCarTemplate = "ObstacleScene_Car";
constexpr float kRunUp = 26.0f;   // m of flat road before the pattern
constexpr float kRunOut = 40.0f;  // m after it

/// The catalogue's environment entries under the names the environment and obstacle content register.
Tarvo::GameAssets& SceneAssets() {
    static Tarvo::GameAssets assets = [] {
        Tarvo::GameAssets a;
        for (const Tarvo::EnviroLook& look : Tarvo::EnviroLook::All())
            a.listEnviroRealist.push_back(Tarvo::EnviroRecord(look));
        return a;
    }();
    return assets;
}

/// Holds the stand-in's throttle open: both wheels driven, the way the game drives them while the screen is held.
class FullThrottle : public engine::Component {
public:
    engine::Ref<Tarvo::StandInCar> car;

protected:
    void FixedUpdate() override {
        for (auto& joint : {car->m_frontJoint, car->m_backJoint}) {
            if (joint) joint->SetMotor(true, -car->m_wheelSpeed * 0.55f, car->m_motorTorque);
        }
    }
};

void AddKey(engine::Curve& curve, float x, float y) {
    curve.AddKey({.time = x, .value = y, .inTangent = 0.0f, .outTangent = 0.0f, .inWeight = 0.0f, .outWeight = 0.0f,
                  .weightedMode = engine::WeightedMode::Both});
}

/// The course: flat run-up, the pattern's ground, flat run-out; metres straight (x scale = length, y scale 1).
Tarvo::EnviroSpawner& AddCourse(Scene& scene, const Tarvo::ObstacleSO& pattern) {
    Object& root = scene.CreateObject("Course");
    auto& spawner = root.AddComponent<Tarvo::EnviroSpawner>();
    const float length = kRunUp + pattern.curve.lastTime() + kRunOut;
    engine::Curve curve;
    AddKey(curve, 0.0f, 0.0f);
    for (const auto& key : pattern.curve.keys()) AddKey(curve, (kRunUp + key.time) / length, key.value);
    AddKey(curve, 1.0f, pattern.curve.keys().back().value);
    spawner.m_curve = curve;
    spawner.m_nbSubDiv = static_cast<int>(length * 4.0f);
    spawner.m_xScale = length;
    spawner.m_yScale = 1.0f;
    spawner.m_nbTrees = 12;
    spawner.m_enviroGO = scene.CreateObject("Enviro", &root);
    spawner.m_boundsGO = scene.CreateObject("Bounds", &root);
    return spawner;
}

/// Places the pattern's objects at the run-up's end the way random generation does.
void PlacePattern(Scene& scene, const Tarvo::ObstacleSO& pattern, Object& parent) {
    for (const Tarvo::PrefabData& data : pattern.objectsDatas) {
        Object* piece = scene.Instantiate(data.prefab, {kRunUp + data.position.x, data.position.y - 0.5f, 0.0f},
                                          data.rotation, &parent);
        if (piece == nullptr) continue;
        piece->transform().SetLocalScale(data.scale);
        if (auto* body = piece->GetComponent<engine::RigidBody>()) body->SetType(data.isRigidbodyType);
        if (auto* polygon = piece->GetComponent<engine::PolygonCollider>()) polygon->SetPoints(data.colliderPoints);
        if (auto* bridge = piece->GetComponent<Tarvo::Bridge>()) bridge->SetLength(data.bridgeLength);
    }
}

Object& AddCar(Scene& scene) {
    Tarvo::StandInCar::RegisterIfMissing(kCarTemplate);
    Object& car = *scene.Instantiate(kCarTemplate, {kRunUp - 14.0f, 1.2f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* standIn = car.GetComponent<Tarvo::StandInCar>();
    standIn->SetEnabled(false);
    car.AddComponent<FullThrottle>().car = standIn;
    // The car floats: a box about its chassis, buoyant enough to ride half under.
    auto& floating = car.AddComponent<Tarvo::FloatingObject>();
    floating.m_rigidbody2D = car.GetComponent<engine::RigidBody>();
    floating.m_volume = {2.4f, 0.9f};
    floating.m_waterDensityMultiplier = 4.0f;
    return car;
}

void BuildObstacle(Scene& scene, const std::string& patternName, Tarvo::EnviroType type) {
    Tarvo::RegisterEnvironmentContent();
    Tarvo::RegisterObstacleContent();
    Tarvo::GameServices::Current().assets = &SceneAssets();
    const Tarvo::ObstacleSO* pattern = Tarvo::ObstacleLibrary::Find(patternName);
    if (pattern == nullptr) return;

    Object& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    Object& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();

    Tarvo::EnviroSpawner& course = AddCourse(scene, *pattern);
    PlacePattern(scene, *pattern, course.object());
    // One announcement builds the ground and restyles every element, as a level's start-up does.
    Tarvo::Level::OnEnviroTypeUpdate.Raise(type);
    Object& car = AddCar(scene);
    if (Object* rig = scene.Instantiate(Tarvo::CameraController::kTemplateName)) {
        rig->GetComponent<Tarvo::CameraController>()->SetTarget(car);
    }
    scene.Instantiate(Tarvo::EnviroAssetNames::Background(Tarvo::EnviroLook::For(type).name), &camera);
}

std::string Lower(std::string text) {
    std::replace(text.begin(), text.end(), '_', '-');
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// One scene per shipped pattern file (in its own environment, cycling through them) and one per pattern and
/// environment.
struct ObstacleScenes {
    ObstacleScenes() {
        std::vector<std::string> patterns;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Folder() / "obstacles", ec)) {
            if (entry.path().extension() == ".json") patterns.push_back(entry.path().stem().string());
        }
        std::sort(patterns.begin(), patterns.end());
        const auto& looks = Tarvo::EnviroLook::All();
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            const std::string name = patterns[i];
            const Tarvo::EnviroLook& own = looks[i % looks.size()];
            SceneRegistrar{{"obstacle-" + Lower(name), name + " in " + own.name + ", a stand-in car driving into it",
                            [name, type = own.type](Scene& scene) { BuildObstacle(scene, name, type); }}};
            for (const Tarvo::EnviroLook& look : looks) {
                SceneRegistrar{{"obstacle-" + Lower(name) + "-" + Lower(look.name), name + " in " + look.name,
                                [name, type = look.type](Scene& scene) { BuildObstacle(scene, name, type); }}};
            }
        }
    }
};
const ObstacleScenes obstacleScenes;

}  // namespace

}  // namespace sandbox
