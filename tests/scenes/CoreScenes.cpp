// Scenes that need only the engine core.
#include <cmath>

#include "SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace sandbox {

namespace {

// An empty component for measuring what the frame loop costs per object, next to a spinner that
// exercises updates, routines and logging. Both are offered as named scenes through registrars
// constructed at program start; the scene contents are created only when a builder runs. The idle
// builder is also callable with any count.
class Idle : public engine::Component {};

/// Spins about z and bobs up and down; reports every second through a routine.
class Spinner : public engine::Component {
public:
    // Read every frame, so a value assigned after AddComponent takes effect from the next update.
    float degreesPerSecond = 90.0f;

protected:
    void Start() override { StartRoutine(Report()); }
    void Update() override {
        transform().RotateZ(degreesPerSecond * engine::Time::deltaTime());
        const glm::vec3 p = transform().localPosition();
        // The height is replaced, not added to: it swings between -1 and 1 about every 3.14
        // seconds, and any y set from outside is lost.
        transform().SetLocalPosition({p.x, std::sin(engine::Time::time() * 2.0f), p.z});
    }

private:
    engine::Routine Report() {
        // The loop has no end and relies on the wait to give control back each pass; without it
        // the frame would never finish. Waiting first puts the first report at second 1.
        for (int second = 1;; ++second) {
            co_await engine::Wait{1.0f};
            engine::Log::Debug(object().name(), " at ", second, " s: angle ", transform().eulerAngles().z);
        }
    }
};

}  // namespace

void BuildIdleObjects(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) scene.CreateObject("Idle").AddComponent<Idle>();
}

const SceneRegistrar spinners{{"spinners", "three objects spinning at different rates, each reporting once a second",
                                [](engine::Scene& scene) {
                                    for (int i = 0; i < 3; ++i) {
                                        auto& o = scene.CreateObject("Spinner" + std::to_string(i + 1));
                                        o.transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
                                        // Gives rates of 45, 90 and 135 degrees per second, at x =
                                        // 0, 2 and 4.
                                        o.AddComponent<Spinner>().degreesPerSecond = 45.0f * static_cast<float>(i + 1);
                                    }
                                }}};
const SceneRegistrar idle{{"idle", "10,000 objects with one component that does nothing (the frame-loop benchmark)",
                           [](engine::Scene& scene) { BuildIdleObjects(scene, 10000); }}};

}  // namespace sandbox
