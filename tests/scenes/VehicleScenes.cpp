// Vehicle sandbox scenes. "drive": the game itself, booted as a player launches it, with the autopilot at the touch
// screen, so a screenshot at any time shows a real race (the car mid-course, its flips, trails and dust).
// "vehicle-float": the same on the first short level with a water pool, the real car buoyed in it.
// "vehicle-flip": the first level with the car thrown up once past a point, so the autopilot shows a full back
// flip with its trails, the flip text and the landing boost early in a run (the authored flip jumps come after
// the checkpoint from the third level on). "vehicle-roof": the car turned onto its back early in the first level,
// to see the roof resting on the ground.
#include <cstdio>
#include <string>

#include "Core/GameBoot.h"
#include "Core/MainSceneManager.h"
#include "SandboxScenes.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace sandbox {

namespace {

/// Throws the player's car up once, the first time it drives past `m_atX` on the ground.
class Thrower : public engine::Component {
public:
    float m_atX = 40.0f;     // m
    float m_upSpeed = 15.0f; // m/s: about three seconds of flight, room for one turn

protected:
    void Update() override {
        Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
        if (car == nullptr || m_thrown || !car->rigidBody) return;
        if (car->rigidBody->position().x < m_atX || !(car->backTireGrounded && car->frontTireGrounded)) return;
        m_thrown = true;
        for (engine::RigidBody* body : {car->rigidBody.get(), car->frontTire()->rigidBody.get(), car->backTire()->rigidBody.get()}) {
            if (body != nullptr) body->SetVelocity({body->velocity().x, m_upSpeed});
        }
    }

private:
    bool m_thrown = false;
};

/// Turns the player's car onto its back once, the first time it drives past `m_atX` on the ground, and lets it drop
/// from `m_lift` onto its roof.
class Tipper : public engine::Component {
public:
    float m_atX = 30.0f;  // m
    float m_lift = 1.2f;  // m

protected:
    void Update() override {
        Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
        if (car == nullptr || m_tipped || !car->rigidBody) return;
        if (car->rigidBody->position().x < m_atX || !(car->backTireGrounded && car->frontTireGrounded)) return;
        m_tipped = true;
        const glm::vec2 centre = car->rigidBody->position();
        for (engine::RigidBody* body : {car->rigidBody.get(), car->frontTire()->rigidBody.get(), car->backTire()->rigidBody.get()}) {
            if (body == nullptr) continue;
            body->SetPosition(2.0f * centre - body->position() + glm::vec2(0.0f, m_lift));
            body->SetRotation(body->rotation() + 180.0f);
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
    }

private:
    bool m_tipped = false;
};

/// Boots the game into `firstLevel` ("" for the list's next) with the autopilot in its seat; the seat's object.
engine::Object* BuildDrive(engine::Scene& scene, const std::string& firstLevel) {
    // The game's scenes read the content for the whole run.
    static Tarvo::GameBoot::Content content;
    static const bool loaded = [] {
        const Tarvo::ContentResult result = Tarvo::GameBoot::LoadContent(content);
        if (!result.ok()) std::fprintf(stderr, "drive: %s\n", result.error.c_str());
        return result.ok();
    }();
    if (!loaded) return nullptr;
    if (!firstLevel.empty()) Tarvo::MainSceneManager::firstLevel = firstLevel;
    Tarvo::GameBoot::RegisterScenes(content);
    engine::SceneLoader::Of(scene).Load("Boot");
    return &Tarvo::AutopilotSeat::Install(scene, true).object();
}

const SceneRegistrar drive{{"drive", "the game booted as launched, the autopilot racing level after level",
                            [](engine::Scene& scene) { BuildDrive(scene, ""); }}};
const SceneRegistrar vehicleFloat{{"vehicle-float", "the real car buoyed in the water pool of the tenth short level",
                                   [](engine::Scene& scene) { BuildDrive(scene, "Level_S10"); }}};
const SceneRegistrar vehicleFlip{{"vehicle-flip", "the car thrown up on the first level, back-flipped by the autopilot",
                                  [](engine::Scene& scene) {
                                      if (engine::Object* seat = BuildDrive(scene, "Level_S01")) seat->AddComponent<Thrower>();
                                  }}};
const SceneRegistrar vehicleRoof{{"vehicle-roof", "the car turned onto its back on the first level, resting on its roof",
                                  [](engine::Scene& scene) {
                                      if (engine::Object* seat = BuildDrive(scene, "Level_S01")) seat->AddComponent<Tipper>();
                                  }}};

}  // namespace

}  // namespace sandbox
