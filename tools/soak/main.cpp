// tarvo-soak: races random courses headless with the autopilot and watches every physics value and every car.
//
//     tarvo-soak [--levels N] [--seed S] [--data-dir DIR] [--keep-going] [--every-pattern] [--trace DIR]
//
// Boots the game as shipped, with random courses after the level list and the list marked done, so every race
// is a freshly generated course with its obstacle patterns. Each frame, every rigid body of the scene must
// hold finite values and every body of every car must stay above the ground outline of the current course.
// Prints one line per race and a summary: races, wins, how many courses met each pattern, the losses by race
// index, wall time. A fault ends the soak. A lost race (or a car stuck for the race's time limit) ends it
// too, unless --keep-going: then the lost course is removed instead of retried from its checkpoint, the game
// places a new one, and the soak races on. --trace writes, for each lost race, the car's last seconds, the
// loose bodies near it and the ground around where it stopped to DIR/seed<S>-race<N>.txt. Exits 0 only when
// every race was won with no fault (and, with --every-pattern, every pattern of the catalogue was met).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Core/GameAssets.h"
#include "Core/AutoplaySession.h"
#include "Core/GameBoot.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Services/ZTRemoteConfig.h"
#include "Vehicle/Autopilot.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "World/EnviroSpawner.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/ObstacleSO.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Storage.h"

namespace {

constexpr double kRaceLimit = 300.0;     // s of game time before a race counts as stuck
constexpr float kOutlineSlack = 0.05f;   // m: a body centre this far below the outline has gone through it
constexpr double kTraceSeconds = 330.0;  // s of the car's path kept for a trace: a whole race
constexpr float kTraceReach = 40.0f;     // m of ground either side of the car written to a trace
constexpr float kBodyReach = 6.0f;       // m either side of the car in which loose bodies are written

struct Options {
    int levels = 200;
    unsigned seed = 1;
    std::string dataDir = "/tmp/tarvo-soak";
    bool keepGoing = false;
    bool everyPattern = false;
    std::string traceDir;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep-going" || a == "--every-pattern") {
            (a == "--keep-going" ? o.keepGoing : o.everyPattern) = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--levels") {
            o.levels = std::atoi(v);
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--trace") {
            o.traceDir = v;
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

const Tarvo::EnviroSpawner* Spawner(const Tarvo::Level* level) {
    return level ? level->object().GetComponentInChildren<Tarvo::EnviroSpawner>() : nullptr;
}

/// The top of a course's ground loop: its points from the start while x rises.
std::vector<glm::vec2> GroundTop(const Tarvo::Level& level) {
    std::vector<glm::vec2> top;
    const auto* spawner = Spawner(&level);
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

/// The obstacle piece of the current course nearest behind or at x, so a stopped car names what stopped it.
std::string PieceNear(float x) {
    const auto* spawner = Spawner(Tarvo::GameManager::currentLevel());
    if (spawner == nullptr) return "no obstacle";
    std::string nearest = "no obstacle";
    float best = 1e9f;
    for (const engine::Object* child : spawner->object().children()) {
        const float dx = x - child->transform().position().x;
        if (child->name().rfind("Obstacle_", 0) == 0 && dx >= 0.0f && dx < best) {
            best = dx;
            nearest = child->name();
        }
    }
    if (best > 1e8f) return nearest;
    char text[80];
    std::snprintf(text, sizeof text, "%s %.1f m back", nearest.c_str(), static_cast<double>(best));
    return text;
}

/// Where the player's car is, with the piece behind it.
std::string CarPlace() {
    const Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
    const glm::vec2 at = car && car->rigidBody ? car->rigidBody->position() : glm::vec2(0.0f);
    char text[160];
    std::snprintf(text, sizeof text, "car at %.1f, %.1f m, past %s", static_cast<double>(at.x),
                  static_cast<double>(at.y), PieceNear(at.x).c_str());
    return text;
}

/// One sample of the car's path.
struct PathPoint {
    double time = 0.0;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;  // degrees
    bool holding = false;
    bool grounded = false;   // a tyre touches
    float speed = 0.0f;      // m/s of the chassis
    float wheelSpin = 0.0f;  // °/s of the back wheel
    bool asleep = false;     // the chassis rests in the physics world
    bool moving = false;     // the car takes the throttle
    bool flipping = false;   // the autopilot flips the car on purpose
};

/// The car's recent path for traces.
class PathLog {
public:
    void Follow(double now) {
        const Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
        if (car == nullptr || !car->rigidBody) return;
        const auto* pilot = car->object().GetComponent<Tarvo::Autopilot>();
        const engine::RigidBody* back =
            car->backTire() != nullptr ? car->backTire()->rigidBody.get() : nullptr;
        m_points.push_back({.time = now,
                            .position = car->rigidBody->position(),
                            .rotation = car->rigidBody->rotation(),
                            .holding = pilot != nullptr && pilot->holding(),
                            .grounded = car->frontTireGrounded || car->backTireGrounded,
                            .speed = glm::length(car->rigidBody->velocity()),
                            .wheelSpin = back != nullptr ? back->angularVelocity() : 0.0f,
                            .asleep = car->rigidBody->IsSleeping(),
                            .moving = car->isMoving,
                            .flipping = pilot != nullptr && pilot->flipping()});
        while (!m_points.empty() && m_points.front().time < now - kTraceSeconds) m_points.pop_front();
    }
    void Clear() { m_points.clear(); }

    /// Writes the path, the ground around its end and the course's obstacle pieces.
    void Write(const std::filesystem::path& file, const std::vector<glm::vec2>& top,
               engine::Scene& scene) const {
        std::ofstream out(file);
        const float x = m_points.empty() ? 0.0f : m_points.back().position.x;
        out << "# ground x y\n";
        for (const glm::vec2 p : top) {
            if (std::fabs(p.x - x) < kTraceReach) out << "ground " << p.x << ' ' << p.y << '\n';
        }
        if (const auto* spawner = Spawner(Tarvo::GameManager::currentLevel())) {
            for (const engine::Object* child : spawner->object().children()) {
                const glm::vec3 at = child->transform().position();
                if (child->name().rfind("Obstacle_", 0) == 0 && std::fabs(at.x - x) < kTraceReach) {
                    out << "piece " << child->name() << ' ' << at.x << ' ' << at.y << '\n';
                }
            }
        }
        out << "# body name x y rotation: loose bodies near the car at the end\n";
        const Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
        for (engine::Object* root : scene.RootObjects()) {
            for (const engine::RigidBody* body : root->GetComponentsInChildren<engine::RigidBody>()) {
                const glm::vec2 p = body->position();
                const bool own =
                    car != nullptr && body->object().GetComponentInParent<Tarvo::CarController>() == car;
                if (!own && body->type() == engine::BodyType::Dynamic && std::fabs(p.x - x) < kBodyReach) {
                    out << "body " << body->object().name() << ' ' << p.x << ' ' << p.y << ' '
                        << body->rotation() << '\n';
                }
            }
        }
        out << "# car time x y rotation holding grounded speed wheel-spin asleep moving flipping\n";
        for (const PathPoint& p : m_points) {
            out << "car " << p.time << ' ' << p.position.x << ' ' << p.position.y << ' ' << p.rotation << ' '
                << p.holding << ' ' << p.grounded << ' ' << p.speed << ' ' << p.wheelSpin << ' ' << p.asleep
                << ' ' << p.moving << ' ' << p.flipping << '\n';
        }
    }

private:
    std::deque<PathPoint> m_points;
};

/// The race ended: its line, its patterns counted.
struct Tally {
    int races = 0;
    int wins = 0;
    std::map<std::string, int> patterns;
    std::vector<std::string> losses;
};

std::string CountPatterns(const Tarvo::Level* level, Tally& tally) {
    const auto* spawner = Spawner(level);
    std::string names;
    for (const Tarvo::ObstacleSO* p :
         spawner ? spawner->usedPatterns() : std::vector<const Tarvo::ObstacleSO*>{}) {
        ++tally.patterns[p->name];
        names += " " + p->name;
    }
    return names;
}

/// Prints the summary; returns how many of the catalogue's patterns no course met.
int PrintSummary(const Options& options, const Tally& tally, double wall) {
    const Tarvo::GameAssets* assets = Tarvo::GameServices::Current().assets;
    int unmet = 0;
    std::printf("Patterns met (courses):\n");
    for (const std::string& name : assets ? assets->obstacles : std::vector<std::string>{}) {
        const auto it = tally.patterns.find(name);
        const int courses = it == tally.patterns.end() ? 0 : it->second;
        unmet += courses == 0 ? 1 : 0;
        std::printf("  %-20s on %d courses\n", name.c_str(), courses);
    }
    for (const std::string& loss : tally.losses)
        std::printf("  lost: seed %u %s\n", options.seed, loss.c_str());
    std::printf(
        "Soak: seed %u, %d of %d races won, %d lost, %zu patterns met; %.1f s of game time in %.1f s of "
        "wall time.\n",
        options.seed, tally.wins, tally.races, tally.races - tally.wins, tally.patterns.size(),
        engine::Time::timeAsDouble(), wall);
    return unmet;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tarvo-soak [--levels N] [--seed S] [--data-dir DIR] [--keep-going] "
                     "[--every-pattern] [--trace DIR]\n");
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
    if (!options.traceDir.empty()) std::filesystem::create_directories(options.traceDir);
    Tarvo::GameBoot::RegisterScenes(content);
    Tarvo::AutoplaySession session([](engine::Scene& boot) { engine::SceneLoader::Of(boot).Load("Boot"); },
                                   kRaceLimit);
    engine::Scene& scene = session.scene();
    using Happening = Tarvo::AutoplaySession::Happening;

    const auto wallStart = std::chrono::steady_clock::now();
    Tally tally;
    PathLog path;
    std::vector<glm::vec2> top;
    std::string fault, stuck;
    while (tally.races < options.levels && fault.empty()) {
        const Tarvo::AutoplaySession::Step step = session.Frame();
        const double now = engine::Time::timeAsDouble();
        // The list counts as done, so every level the game picks from here on is a random course.
        if (Tarvo::GameDatas* datas = Tarvo::GameServices::Current().datas;
            datas && datas->levelProgression() < 1000) {
            datas->SetLevelProgression(1000);
        }
        Tarvo::Level* level = Tarvo::GameManager::currentLevel();
        // The course is final once its race starts (a random one is written after its template is built).
        const bool ended = step.happening == Happening::Won || step.happening == Happening::Lost;
        if ((session.racing() || ended) && top.empty() && level != nullptr) top = GroundTop(*level);
        if (session.racing() || ended) path.Follow(now);
        fault = Fault(scene, top);
        if (ended) {
            const bool lastWin = step.happening == Happening::Won;
            ++tally.races;
            tally.wins += lastWin ? 1 : 0;
            const std::string names = CountPatterns(level, tally);
            std::printf("race %3d  %7.2f s  %-7s %s\n", tally.races, step.raceTime,
                        lastWin ? "win" : "failure", names.c_str());
            std::fflush(stdout);
            if (!lastWin) {
                const std::string why = stuck.empty() ? "lost (" + CarPlace() + ")" : stuck;
                tally.losses.push_back("race " + std::to_string(tally.races) + ": " + why);
                std::printf("race %3d  %s\n", tally.races, why.c_str());
                if (!options.traceDir.empty()) {
                    path.Write(std::filesystem::path(options.traceDir) /
                                   ("seed" + std::to_string(options.seed) + "-race" +
                                    std::to_string(tally.races) + ".txt"),
                               top, scene);
                }
                if (!options.keepGoing) break;
                // No retry from the checkpoint: with the course gone, the game places a new one after its
                // pause, as after a race lost before any checkpoint.
                if (auto* manager = Tarvo::GameManager::Instance()) manager->RemoveCurrentLevel();
            }
            stuck.clear();
            top.clear();
            path.Clear();
            continue;
        }
        if (step.happening == Happening::NoStart) {
            fault = "no race started (" + CarPlace() + ")";
        } else if (step.happening == Happening::Timeout && stuck.empty()) {
            // Stuck: the race counts as lost, the way the game fails a race.
            stuck = "ran out of time (" + CarPlace() + ")";
            if (auto* manager = Tarvo::GameManager::Instance()) manager->LevelFailed();
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!fault.empty()) std::printf("race %3d  FAULT: %s\n", tally.races + 1, fault.c_str());
    const int unmet = PrintSummary(options, tally, wall);
    const bool allWon = fault.empty() && tally.wins == tally.races && tally.races == options.levels;
    return allWon && (!options.everyPattern || unmet == 0) ? 0 : 1;
}
