/*
 * Builds a three-step stage out of simple meshes and plays the ranking on it as timed tweens. The
 * build step creates the place markers, trophy, confetti and camera and stores references to them,
 * which the later steps look up. Waking lifts the trophy out of sight of its resting spot.
 * Starting the ranking then runs two independent strands: the trophy's drops, ending in confetti,
 * and one fall and bounce for each car present. The strands share only their start time, so their
 * durations have to be tuned together.
 */
#include "World/Podium.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "World/Vehicle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

using engine::Object;

// The ranking's beats, seconds from its start: the trophy, then the third, second and first car.
constexpr float kThirdAt = 0.5f;
constexpr float kSecondAt = 0.75f;
// The two trophy drops last 2.5 + 0.5 = 3 s, which matches kTrophyLanding; a change to either one
// has to be carried over to that constant.
constexpr float kTrophyDropDuration = 2.5f;
constexpr float kTrophyLastDropDuration = 0.5f;
constexpr float kTrophyTurn = 720.0f;  // degrees about the vertical, the whole way round twice
constexpr float kBounceRise = 0.5f;
constexpr float kPunchScale = 0.6f;
constexpr float kPunchDuration = 0.3f;

// Stage: the first place in the middle and highest, the second left of it, the third right. Metres.
constexpr float kStepWidth = 3.2f;
constexpr float kStepDepth = 3.0f;
constexpr std::array<float, 3> kStepHeights{3.0f, 2.0f, 1.2f};
// Neighbours stand one step width apart, so their sides meet at x = -1.6 and x = 1.6 without a
// gap.
constexpr std::array<float, 3> kStepX{0.0f, -kStepWidth, kStepWidth};

void Visual(Object& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour, glm::vec3 at) {
    Object& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    const auto material = std::make_shared<engine::Material>(engine::MaterialDef{.color = colour});
    // Read before the mesh is moved into the renderer, because the moved-from pointer is null
    // afterwards. The count is needed to repeat the one material for each sub-mesh.
    const int subMeshes = mesh->subMeshCount();
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::vector(static_cast<std::size_t>(subMeshes), material));
}

/// A gold cup on a dark plinth, its origin at the foot.
Object& BuildTrophy(Object& root, glm::vec3 at) {
    Object& trophy = root.scene().CreateObject("Trophy", &root);
    trophy.transform().SetLocalPosition(at);
    const glm::vec4 gold{1.0f, 0.78f, 0.18f, 1.0f};
    Visual(trophy, "Plinth", engine::MeshFactory::Box({1.3f, 0.45f, 1.3f}), {0.18f, 0.14f, 0.22f, 1.0f},
           {0.0f, 0.225f, 0.0f});
    Visual(trophy, "Stem", engine::MeshFactory::Box({0.3f, 0.7f, 0.3f}), gold, {0.0f, 0.8f, 0.0f});
    Visual(trophy, "Knot", engine::MeshFactory::Box({0.6f, 0.18f, 0.6f}), gold, {0.0f, 1.2f, 0.0f});
    // An eight-sided bowl standing on its axis.
    Object& cup = root.scene().CreateObject("CupHolder", &trophy);
    cup.transform().SetLocalPosition({0.0f, 1.85f, 0.0f});
    cup.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Visual(cup, "Cup", engine::MeshFactory::Prism(8, 0.75f, 1.2f), gold, {0.0f, 0.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        Visual(trophy, side < 0.0f ? "HandleLeft" : "HandleRight", engine::MeshFactory::Box({0.22f, 0.8f, 0.22f}),
               gold, {side * 0.95f, 1.95f, 0.0f});
    }
    Visual(trophy, "Star", engine::MeshFactory::Prism(5, 0.32f, 0.15f), {1.0f, 0.95f, 0.6f, 1.0f},
           {0.0f, 2.75f, 0.0f});
    return trophy;
}

/// Confetti over the whole stage when the trophy lands: warm at first, cooling as it falls.
engine::ParticleSystemDef Confetti() {
    engine::ParticleSystemDef def;
    // Stays idle until the trophy's last drop completes and plays it. One burst of 0.6 s at 260
    // per second gives about 156 pieces.
    def.playOnAwake = false;
    def.looping = false;
    def.duration = 0.6f;
    def.rateOverTime = 260.0f;
    def.lifetimeMin = 1.6f;
    def.lifetimeMax = 2.6f;
    def.speedMin = 6.0f;
    def.speedMax = 11.0f;
    def.startSize = 0.42f;
    def.coneAngle = 55.0f;
    def.radius = 2.5f;
    def.gravityModifier = 0.5f;
    def.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    def.colorOverLifetime = engine::ColorGradient::Between({1.0f, 0.85f, 0.2f, 1.0f}, {0.3f, 0.6f, 1.0f, 0.0f});
    return def;
}

}  // namespace

void Podium::Build(Object& root) {
    auto& podium = root.AddComponent<Podium>();
    const glm::vec4 stepColours[3] = {
        {1.0f, 0.76f, 0.2f, 1.0f}, {0.78f, 0.8f, 0.86f, 1.0f}, {0.8f, 0.5f, 0.26f, 1.0f}};
    // One index selects the height, x position, colour and place marker, so all these arrays must
    // keep the order first, second, third.
    for (std::size_t i = 0; i < 3; ++i) {
        const float h = kStepHeights[i];
        Visual(root, "Step", engine::MeshFactory::Box({kStepWidth, h, kStepDepth}), stepColours[i],
               {kStepX[i], 0.5f * h, 0.0f});
        // The number plate on the face of each step.
        Visual(root, "Plate", engine::MeshFactory::Box({0.9f, 0.9f, 0.05f}), {0.12f, 0.12f, 0.2f, 1.0f},
               {kStepX[i], 0.5f * h, -0.5f * kStepDepth - 0.03f});
        Object& place = root.scene().CreateObject("Place" + std::to_string(i + 1), &root);
        // A car's origin comes to rest on this marker, hence the 0.8 m above the step's top: the
        // winner's marker is at 3.8 m.
        place.transform().SetLocalPosition({kStepX[i], h + 0.8f, 0.0f});
        podium.truckTransforms[i] = place;
    }
    // On a column behind the winner, high enough to be seen over the car.
    constexpr float kColumnHeight = kStepHeights[0] + 2.6f;
    // The column's centre lies at 1.5 + 0.6 = 2.1 m. It is 0.9 m deep, so its front face at 1.65 m
    // clears the back of the steps at 1.5 m.
    constexpr float kColumnZ = 0.5f * kStepDepth + 0.6f;
    Visual(root, "Column", engine::MeshFactory::Box({0.9f, kColumnHeight, 0.9f}), {0.18f, 0.14f, 0.22f, 1.0f},
           {0.0f, 0.5f * kColumnHeight, kColumnZ});
    podium.trophy = BuildTrophy(root, {0.0f, kColumnHeight, kColumnZ});
    Object& confetti = root.scene().CreateObject("Confetti", &root);
    confetti.transform().SetLocalPosition({0.0f, kStepHeights[0] + 1.0f, -1.0f});
    podium.effectParticleSystem = confetti.AddComponent<engine::ParticleSystem>(Confetti());

    Object& view = root.scene().CreateObject("PodiumCamera", &root);
    view.transform().SetLocalPosition({0.0f, 5.5f, -17.0f});
    view.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    auto& camera = view.AddComponent<engine::VirtualCamera>();
    // Below every other view (the menu's and the race's) until a win raises it.
    camera.priority = -1;
    podium.podiumVirtualCamera = camera;
    // Up fast, a little hang, down: ends where it started.
    podium.m_bounceAnimationCurve = engine::Curve({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.55f, 0.8f}, {1.0f, 0.0f}});
}

void Podium::Awake() {
    // ShowTrophy subtracts the same rise to find the landing height, so both must use this
    // constant.
    if (Object* cup = trophy.get()) cup->transform().Translate({0.0f, kTrophyRise, 0.0f});
}

void Podium::RankCars(const std::array<Vehicle*, 3>& trucks) {
    // The callbacks run up to a second later, so they hold references and test them again at that
    // moment instead of keeping the raw pointers.
    std::array<engine::Ref<Vehicle>, 3> cars;
    for (std::size_t i = 0; i < 3; ++i) cars[i] = trucks[i];
    const auto place = [this, cars](int i) {
        if (Vehicle* car = cars[static_cast<std::size_t>(i)].get()) PlaceCar(*car, i);
    };
    // Inserted callbacks use times from the start of the sequence, not from the previous entry.
    // The winner starts at 1 s, lands at 2 s and finishes bouncing at 2.7 s, just before the
    // trophy lands at 3 s.
    engine::Tweens::NewSequence(object())
        .AppendCallback([this] { ShowTrophy(); })
        .InsertCallback(kThirdAt, [place] { place(2); })
        .InsertCallback(kSecondAt, [place] { place(1); })
        .InsertCallback(kWinnerDropStart, [place] { place(0); });
}

void Podium::PlaceCar(Vehicle& car, int place) {
    Object* spot = truckTransforms[static_cast<std::size_t>(place)].get();
    if (spot == nullptr) return;
    // Comes before the car is moved, since from here on the tweens write its transform and a
    // simulated body would work against them.
    car.SetCarKinematic();
    engine::Transform& t = car.transform();
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec3 p = spot->transform().position();
    t.SetPosition(p + glm::vec3(0.0f, kDropHeight, kDropDepth));
    // The bounce begins when the drop ends, and Join runs the scale punch alongside it. The
    // bounce's target is 0.5 m above the place, but its curve goes back to 0: the car is highest
    // after 0.3 × 0.7 = 0.21 s and ends at p.
    engine::Tweens::NewSequence(car.object())
        .Append(engine::Tweens::Move(t, p, kDropDuration).SetEase(engine::Ease::InQuad))
        .Append(engine::Tweens::Move(t, p + glm::vec3(0.0f, kBounceRise, 0.0f), kBounceDuration)
                    .SetEase(m_bounceAnimationCurve))
        .Join(engine::Tweens::PunchScale(t, glm::vec3(kPunchScale), kPunchDuration, 0, 0.0f));
}

void Podium::ShowTrophy() {
    Object* cup = trophy.get();
    if (cup == nullptr) return;
    engine::Transform& t = cup->transform();
    // Must be worked out before the tweens move the cup. With the stage at height 0 the cup rests
    // at 5.6 m, waits at 20.6 m, sinks to 10.6 m in the first drop and covers the last 5 m in the
    // second.
    const float landing = t.position().y - kTrophyRise;
    engine::Ref<engine::ParticleSystem> confetti = effectParticleSystem;
    engine::Tweens::MoveY(t, t.position().y - kTrophyFirstDrop, kTrophyDropDuration).SetEase(engine::Ease::OutBack);
    // Runs alongside the first drop for the same 2.5 s, so its completion also marks the end of
    // that drop and can start the last one.
    engine::Tweens::Rotate(t, t.localEulerAngles() + glm::vec3(0.0f, kTrophyTurn, 0.0f), kTrophyDropDuration)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([&t, landing, confetti] {
            engine::Tweens::MoveY(t, landing, kTrophyLastDropDuration)
                .SetEase(engine::Ease::OutBounce)
                .OnComplete([confetti] {
                    if (engine::ParticleSystem* ps = confetti.get()) ps->Play();
                });
        });
}

}  // namespace Tarvo
