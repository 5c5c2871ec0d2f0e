// tarvo-soak: races random courses headless with the autopilot and watches every physics value and every car.
//
//     tarvo-soak [--levels N] [--seed S] [--data-dir DIR]
//
// Boots the game as shipped, with random courses after the level list and the list marked done, so every race
// is a freshly generated course with its obstacle patterns. Each frame, every rigid body of the scene must
// hold finite values and every body of every car must stay above the ground outline of the current course.
// Prints one line per race and a summary (races, wins, patterns met, wall time). A fault, a lost race or a
// car stuck for the race's time limit ends the soak; it exits 0 only when every race was won with no fault.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Core/GameBoot.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Services/ZTRemoteConfig.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "World/EnviroSpawner.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/ObstacleSO.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Storage.h"

namespace {

constexpr double kRaceLimit = 300.0;    // s of game time before a race counts as stuck
constexpr double kStartLimit = 30.0;    // s of game time to wait for a course to start
constexpr float kOutlineSlack = 0.05f;  // m: a body centre this far below the outline has gone through it

struct Options {
    int levels = 200;
    unsigned seed = 1;
    std::string dataDir = "/tmp/tarvo-soak";
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--levels") {
            o.levels = std::atoi(v);
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else {
            return false;
        }
    }
    return o.levels > 0;
}

bool Finite(const engine::RigidBody& body) {
    const glm::vec2 p = body.position(), v = body.velocity();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
           std::isfinite(body.rotation()) && std::isfinite(body.angularVelocity());
}

/// The top of a course's ground loop: its points from the start while x rises.
std::vector<glm::vec2> GroundTop(const Tarvo::Level& level) {
    std::vector<glm::vec2> top;
    const auto* spawner = level.object().GetComponentInChildren<Tarvo::EnviroSpawner>();
    const auto* chain = spawner ? spawner->object().GetComponentInChildren<engine::ChainCollider>() : nullptr;
    if (chain == nullptr) return top;
    for (const glm::vec2 p : chain->points()) {
        if (!top.empty() && p.x <= top.back().x) break;
        top.push_back(p);
    }
    return top;
}

/// Height of the outline at x, or nothing outside it.
bool OutlineAt(const std::vector<glm::vec2>& top, float x, float& y) {
    if (top.size() < 2 || x < top.front().x || x > top.back().x) return false;
    std::size_t i = 1;
    while (top[i].x < x) ++i;
    const glm::vec2 a = top[i - 1], b = top[i];
    y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    return true;
}

/// What one frame showed wrong, empty when nothing.
std::string Fault(engine::Scene& scene, const std::vector<glm::vec2>& top) {
    for (engine::Object* root : scene.RootObjects()) {
        for (const engine::RigidBody* body : root->GetComponentsInChildren<engine::RigidBody>()) {
            if (!Finite(*body)) return "a physics value is not finite on " + body->object().name();
        }
        for (const Tarvo::CarController* car : root->GetComponentsInChildren<Tarvo::CarController>()) {
            for (const engine::RigidBody* body : car->object().GetComponentsInChildren<engine::RigidBody>()) {
                float ground = 0.0f;
                const glm::vec2 p = body->position();
                if (OutlineAt(top, p.x, ground) && p.y < ground - kOutlineSlack) {
                    char text[160];
                    std::snprintf(text, sizeof text, "%s below the ground at x %.2f (%.2f under it)",
                                  body->object().name().c_str(), static_cast<double>(p.x),
                                  static_cast<double>(ground - p.y));
                    return text;
                }
            }
        }
    }
    return {};
}

/// The obstacle piece of the current course nearest behind or at x, so a stuck car names what stopped it.
std::string PieceNear(float x) {
    const Tarvo::Level* level = Tarvo::GameManager::currentLevel();
    const auto* spawner = level ? level->object().GetComponentInChildren<Tarvo::EnviroSpawner>() : nullptr;
    std::string nearest = "no obstacle";
    float best = 1e9f;
    for (const engine::Object* child :
         spawner ? spawner->object().children() : std::vector<engine::Object*>{}) {
        const float dx = x - child->transform().position().x;
        if (child->name().rfind("Obstacle_", 0) == 0 && dx >= 0.0f && dx < best) {
            best = dx;
            nearest = child->name();
        }
    }
    char text[80];
    std::snprintf(text, sizeof text, "%s %.1f m back", nearest.c_str(), static_cast<double>(best));
    return spawner ? text : nearest;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: tarvo-soak [--levels N] [--seed S] [--data-dir DIR]\n");
        return 2;
    }
    engine::Random::Global().Seed(options.seed);
    engine::Storage::SetDataFolder(options.dataDir);
    Tarvo::ZTRemoteConfig::AddOverride("RandomLevels", "1");
    Tarvo::GameBoot::Content content;
    if (const Tarvo::ContentResult loaded = Tarvo::GameBoot::LoadContent(content); !loaded.ok()) {
        std::fprintf(stderr, "tarvo-soak: cannot start: %s\n", loaded.error.c_str());
        return 1;
    }
    Tarvo::GameBoot::RegisterScenes(content);
    engine::Scene scene;
    engine::SceneLoader::Of(scene).Load("Boot");
    engine::Object& seat = scene.CreateObject("AutopilotSeat");
    seat.SetPersistent(true);
    seat.AddComponent<Tarvo::AutopilotSeat>();
    engine::HeadlessRunner runner(scene);

    bool ended = false, lastWin = false;
    double startTime = -1.0, since = 0.0;
    const engine::Subscription started =
        Tarvo::GameManager::OnLevelStart.Join([&] { startTime = engine::Time::timeAsDouble(); });
    const engine::Subscription finished = Tarvo::GameManager::OnLevelEnd.Join([&](bool win) {
        ended = true;
        lastWin = win;
    });

    const auto wallStart = std::chrono::steady_clock::now();
    int races = 0, wins = 0;
    std::map<std::string, int> patterns;
    std::vector<glm::vec2> top;
    std::string fault;
    while (races < options.levels && fault.empty()) {
        runner.Frame();
        const double now = engine::Time::timeAsDouble();
        // The list counts as done, so every level the game picks from here on is a random course.
        if (Tarvo::GameDatas* datas = Tarvo::GameServices::Current().datas;
            datas && datas->levelProgression() < 1000) {
            datas->SetLevelProgression(1000);
        }
        Tarvo::Level* level = Tarvo::GameManager::currentLevel();
        // The course is final once its race starts (a random one is written after its template is built).
        if (startTime >= 0.0 && top.empty() && level != nullptr) top = GroundTop(*level);
        fault = Fault(scene, top);
        if (ended) {
            ended = false;
            const auto* spawner =
                level ? level->object().GetComponentInChildren<Tarvo::EnviroSpawner>() : nullptr;
            std::string names;
            for (const Tarvo::ObstacleSO* p :
                 spawner ? spawner->usedPatterns() : std::vector<const Tarvo::ObstacleSO*>{}) {
                ++patterns[p->name];
                names += " " + p->name;
            }
            ++races;
            wins += lastWin ? 1 : 0;
            std::printf("race %3d  %7.2f s  %-7s %s\n", races, now - startTime, lastWin ? "win" : "failure",
                        names.c_str());
            std::fflush(stdout);
            // A lost race leaves the game waiting for the player's retry: the soak ends there.
            if (!lastWin) fault = "the race was lost";
            startTime = -1.0;
            since = now;
            top.clear();
            continue;
        }
        const bool waiting = startTime < 0.0;
        if ((waiting && now - since > kStartLimit) || (!waiting && now - startTime > kRaceLimit)) {
            const Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
            const glm::vec2 at = car && car->rigidBody ? car->rigidBody->position() : glm::vec2(0.0f);
            char text[200];
            std::snprintf(text, sizeof text, "%s (car at %.1f, %.1f m, past %s)",
                          waiting ? "no race started" : "the race ran out of time", static_cast<double>(at.x),
                          static_cast<double>(at.y), PieceNear(at.x).c_str());
            fault = text;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!fault.empty()) std::printf("race %3d  FAULT: %s\n", races + (races > wins ? 0 : 1), fault.c_str());
    for (const auto& [name, count] : patterns) std::printf("  %-20s on %d courses\n", name.c_str(), count);
    std::printf("Soak: %d of %d races won, %zu patterns met; %.1f s of game time in %.1f s of wall time.\n",
                wins, races + (fault.empty() || races > wins ? 0 : 1), patterns.size(),
                engine::Time::timeAsDouble(), wall);
    return fault.empty() && wins == races ? 0 : 1;
}
