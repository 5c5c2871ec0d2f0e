// Environment scenes: a stretch of course in each environment, with its decoration and parallax background, seen
// from the race camera ("enviro-green" … "enviro-forest").
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Core/GameAssets.h"
#include "SandboxScenes.h"
#include "World/CameraController.h"
#include "World/EnviroSpawner.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/EnvironmentContent.h"
#include "Vehicle/Models/VehicleContent.h"
#include "World/GameServices.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;

/// The catalogue's environment entries as these scenes need them: the names the environments register.
Tarvo::GameAssets& SceneAssets() {
    // Built on the first call and kept until the program ends. That lifetime matters because the
    // services store a pointer to it.
    static Tarvo::GameAssets assets = [] {
        Tarvo::GameAssets a;
        for (const Tarvo::EnviroLook& look : Tarvo::EnviroLook::All())
            a.listEnviroRealist.push_back(Tarvo::EnviroRecord(look));
        return a;
    }();
    return assets;
}

/// Drives along the course at a steady speed, standing on the curve: the camera rig's target.
class CourseRunner : public engine::Component {
public:
    // Borrowed from the course object and read on every update, so it must be set before the first
    // frame and must stay alive as long as this component.
    const Tarvo::EnviroSpawner* course = nullptr;
    float speed = 9.0f;  // m/s
    float startX = 12.0f;

protected:
    void Update() override {
        // Computed from the total time rather than added up per frame, so the frame rate cannot
        // make it drift. With the defaults, x is 30 after 2 seconds.
        const float x = startX + speed * engine::Time::time();
        const float y = HeightAt(x);
        // Pitched along the ground under the two wheels.
        const float slope = (HeightAt(x + 1.25f) - HeightAt(x - 1.25f)) / 2.5f;
        transform().SetPosition({x, y + 0.95f, 0.0f});
        transform().SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan(slope))});
    }

private:
    float HeightAt(float x) const {
        // Maps a world x back to the curve's own parameter, then scales the result to world
        // height. With an offset of 0 and a scale of 400, x = 200 reads the curve at 0.5.
        const float t = (x - course->m_xOffset) / course->m_xScale;
        return course->m_curve.Evaluate(t) * course->m_yScale + course->m_yOffset;
    }
};

void AddCourse(Scene& scene, Tarvo::EnviroType type, Object*& runner) {
    Object& root = scene.CreateObject("Course");
    Object& ground = scene.CreateObject("Enviro", &root);
    Object& bounds = scene.CreateObject("Bounds", &root);
    auto& spawner = root.AddComponent<Tarvo::EnviroSpawner>();
    // Keys are a share of the course length and a share of the height scale. The last key, 1.4,
    // puts the end 33.6 above the vertical offset at a scale of 24.
    spawner.m_curve = engine::Curve({{0.0f, 0.0f}, {0.08f, 0.05f}, {0.16f, 0.32f}, {0.24f, 0.18f},
                                     {0.34f, 0.62f}, {0.45f, 0.55f}, {0.6f, 1.0f}, {1.0f, 1.4f}});
    spawner.m_nbSubDiv = 300;
    spawner.m_xScale = 400.0f;
    spawner.m_yScale = 24.0f;
    spawner.m_nbTrees = 45;
    spawner.m_enviroGO = ground;
    spawner.m_boundsGO = bounds;
    // Called last, after the curve, scales, counts and both child objects are in place, so the
    // switch works with the finished setup.
    spawner.EnviroSwitch(type);

    runner = &scene.CreateObject("Car");
    auto& run = runner->AddComponent<CourseRunner>();
    run.course = &spawner;
    // The car hangs at the runner's origin and so inherits its position and pitch. The
    // environment's enum value serves as the car index, which gives different environments
    // different looks.
    PlaceCar(scene, {0.0f, 0.0f, 0.0f}, static_cast<int>(type), runner);
}

void BuildEnvironment(Scene& scene, Tarvo::EnviroType type) {
    Tarvo::RegisterEnvironmentContent();
    Tarvo::RegisterVehicleContent();
    // Content is registered and the asset table published before the course is created, because
    // the spawner and the templates refer to assets by name.
    Tarvo::GameServices::Current().assets = &SceneAssets();
    Object& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    Object& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();

    Object* runner = nullptr;
    // Fills in the runner through the reference parameter, so it has to come before the rig is
    // given its target.
    AddCourse(scene, type, runner);
    Object* rig = scene.Instantiate(Tarvo::CameraController::kTemplateName);
    // Without a rig the scene is still built; it just has no camera that follows the car.
    if (rig != nullptr) rig->GetComponent<Tarvo::CameraController>()->SetTarget(runner);
    // Parented to the camera, which is what lets the parallax layers ride along with it.
    scene.Instantiate(Tarvo::EnviroAssetNames::Background(Tarvo::EnviroLook::For(type).name), &camera);
}

std::string SceneName(const Tarvo::EnviroLook& look) {
    std::string name = "enviro-" + look.name;
    // The parameter is unsigned because tolower is undefined for negative character values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

/// One registrar per environment, made from the look table so a new environment gets its scene for free.
struct EnvironmentScenes {
    EnvironmentScenes() {
        for (const Tarvo::EnviroLook& look : Tarvo::EnviroLook::All()) {
            // Copied so that the builder, which runs much later, holds the value itself rather
            // than a reference to the loop's look.
            const Tarvo::EnviroType type = look.type;
            SceneRegistrar{{SceneName(look), look.name + ": a stretch of course with decoration and parallax background",
                            [type](Scene& scene) { BuildEnvironment(scene, type); }}};
        }
    }
};

// Constructed during static initialisation, which is when the registration happens. The look table
// is read at that moment, so it must not depend on globals of other source files being ready.
const EnvironmentScenes environmentScenes;

}  // namespace

}  // namespace sandbox
