// tarvo-rivals: races the autopilot against each kind of AI opponent on every authored level of both lists, and
// against the tournament driver on every nation's tournament level.
//
//     tarvo-rivals [--kinds K,K,...] [--lists short,long,nations] [--opponents N] [--races N] [--jobs N]
//                  [--seed S] [--race-limit S] [--data-dir DIR] [--player autopilot|idle] [--content DIR]
//
// Kinds: classic (first-generation driver, older rubber band), classic-newer (first-generation driver, newer
// rubber band), new (second-generation driver, which falls on purpose), tournament (the tournament driver on
// tournament races: a list's levels raced as tournaments). The list "nations" holds the nations' own tournament
// levels, loaded as the tournament map loads them; only the tournament kind races it. Each kind and list is raced
// by the game as shipped, booted in a child process of its own
// (a fresh save and remote settings that choose the opponents), level after level; a lost or timed-out race
// moves on to the next level like a won one. The grid holds as many opponents as the configuration says, or N.
// Prints one line per race, then a table per kind: races, player wins, finishes within 2 s, the finish gap in
// seconds and metres (player minus best opponent), deliberate falls, opponents tipped over and opponents stuck
// (each with the races they happened in), timeouts. With `--player idle` the player's finger lets go once the race has started: the race times then say
// how long an idle player takes to lose. `--content DIR` races another content folder (a copy with other
// opponent tuning, say).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Core/AutoplaySession.h"
#include "Vehicle/AutopilotSeat.h"
#include "Core/GameBoot.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Opponents/AutomatedCarController.h"
#include "Opponents/NewAutomatedCarController.h"
#include "Opponents/RivalRecord.h"
#include "Opponents/RivalTable.h"
#include "Opponents/TournamentAutomatedCarController.h"
#include "Services/ZTRemoteConfig.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    std::vector<std::string> kinds{"classic", "classic-newer", "new", "tournament"};
    std::vector<std::string> lists{"short", "long", "nations"};
    int jobs = 4;
    int races = 0;      // per list; 0: the whole list
    int opponents = 0;  // on the grid; 0: as the configuration has it
    unsigned seed = 1;
    double raceLimit = 240.0;
    std::string dataDir = "/tmp/tarvo-rivals";
    bool idlePlayer = false;
    std::string content;  // empty: the shipped folder
};

const std::vector<std::string> kKnownKinds{"classic", "classic-newer", "new", "tournament"};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

bool Known(const std::vector<std::string>& values, const std::vector<std::string>& allowed) {
    for (const std::string& v : values) {
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) return false;
    }
    return !values.empty();
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--kinds") {
            o.kinds = Split(v);
        } else if (a == "--lists") {
            o.lists = Split(v);
        } else if (a == "--jobs") {
            o.jobs = std::atoi(v.c_str());
        } else if (a == "--opponents") {
            o.opponents = std::atoi(v.c_str());
        } else if (a == "--races") {
            o.races = std::atoi(v.c_str());
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--race-limit") {
            o.raceLimit = std::atof(v.c_str());
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--content") {
            o.content = v;
        } else if (a == "--player" && (v == "autopilot" || v == "idle")) {
            o.idlePlayer = v == "idle";
        } else {
            return false;
        }
    }
    return Known(o.kinds, kKnownKinds) && Known(o.lists, {"short", "long", "nations"}) && o.jobs > 0 && o.races >= 0 && o.opponents >= 0 &&
           o.raceLimit > 0.0;
}

/// One kind on one list: what a child process races.
struct Run {
    std::string kind;
    std::string list;
    fs::path folder;
    fs::path results() const { return folder / "races.tsv"; }
};

/// The remote settings that put this kind of opponent on the grid of this list.
void ChooseOpponents(const Run& run) {
    Tarvo::ZTRemoteConfig::AddOverride("FakeMulti", "1");
    Tarvo::ZTRemoteConfig::AddOverride("NewAI", run.kind == "new" ? "1" : "0");
    Tarvo::ZTRemoteConfig::AddOverride("NewAIDifficulty", run.kind == "classic-newer" ? "1" : "0");
    Tarvo::ZTRemoteConfig::AddOverride("LevelForNewAIDifficulty", "0");
    Tarvo::ZTRemoteConfig::AddOverride("HoursBeforeLongLevels", run.list == "long" ? "0" : "1000000");
}

/// The driver the kind expects on every opponent.
bool DriverFits(const std::string& kind, const Tarvo::Vehicle& car) {
    const bool tournament = dynamic_cast<const Tarvo::TournamentAutomatedCarController*>(&car) != nullptr;
    const bool second = dynamic_cast<const Tarvo::NewAutomatedCarController*>(&car) != nullptr;
    if (kind == "tournament") return tournament;
    if (kind == "new") return second;
    return !tournament && !second && dynamic_cast<const Tarvo::AutomatedCarController*>(&car) != nullptr;
}

std::vector<Tarvo::OpponentSample> Opponents(const Tarvo::Level& level) {
    std::vector<Tarvo::OpponentSample> samples;
    for (const auto& ref : level.automatedCars()) {
        const Tarvo::Vehicle* car = ref.get();
        if (car == nullptr) continue;
        const auto* second = dynamic_cast<const Tarvo::NewAutomatedCarController*>(car);
        samples.push_back({.x = car->position().x,
                           .rotation = car->rigidBody ? car->rigidBody->rotation() : 0.0f,
                           .fallsTaken = second != nullptr ? second->fallsTaken() : 0});
    }
    return samples;
}

/// A race of the nations list: nation `nation`'s level, loaded as the tournament map loads it.
void RaceNation(int nation) {
    const Tarvo::GameServices& services = Tarvo::GameServices::Current();
    Tarvo::GameManager* manager = Tarvo::GameManager::Instance();
    if (manager == nullptr || services.datas == nullptr) return;
    services.datas->SetLastRndOpponentNationIndex(nation);
    manager->LoadLevel(services.assets->listNationInfos[static_cast<std::size_t>(nation)].level, -1);
}

/// The next race is the list's next level, whatever became of this one.
void MoveOn(int index) {
    Tarvo::GameDatas* datas = Tarvo::GameServices::Current().datas;
    if (datas == nullptr || datas->levelProgression() > index) return;
    datas->SetLevelProgression(index + 1);
    // Placing the next level at once keeps the game from respawning the car at the lost race's checkpoint.
    if (Tarvo::GameManager* manager = Tarvo::GameManager::Instance()) manager->LoadNextLevel();
}

/// Races the list once with this kind; writes one line per race to the run's results. Returns the exit code.
int RaceList(const Run& run, const Options& options) {
    engine::Log::SetEcho(false);
    engine::Random::Global().Seed(options.seed);
    fs::remove_all(run.folder);
    fs::create_directories(run.folder);
    engine::Storage::SetDataFolder(run.folder.string());
    ChooseOpponents(run);
    if (!options.content.empty()) engine::Content::SetFolder(options.content);
    Tarvo::GameBoot::Content content;
    if (const Tarvo::ContentResult loaded = Tarvo::GameBoot::LoadContent(content); !loaded.ok()) {
        std::fprintf(stderr, "tarvo-rivals: cannot start: %s\n", loaded.error.c_str());
        return 1;
    }
    if (options.opponents > 0) content.config->game.opponentsCount = options.opponents;
    Tarvo::GameBoot::RegisterScenes(content);
    Tarvo::AutoplaySession session([](engine::Scene& s) { engine::SceneLoader::Of(s).Load("Boot"); },
                                   options.raceLimit);
    session.seat().m_idlePlayer = options.idlePlayer;
    std::ofstream out(run.results());
    engine::Ref<Tarvo::Level> seen;
    Tarvo::RivalRecord record;
    std::string levelName;
    int index = 0, done = 0, races = 0;
    bool timedOut = false;
    using Happening = Tarvo::AutoplaySession::Happening;
    while (races == 0 || done < races) {
        const Tarvo::AutoplaySession::Step step = session.Frame();
        const Tarvo::GameServices& services = Tarvo::GameServices::Current();
        const bool nations = run.list == "nations";
        if (races == 0 && services.assets && services.config) {
            const int length = static_cast<int>(nations ? services.assets->listNationInfos.size()
                                                        : services.assets->levels(services.config->game).size());
            races = options.races > 0 ? std::min(options.races, length) : length;
        }
        Tarvo::Level* level = Tarvo::GameManager::currentLevel();
        if (level != nullptr && level != seen.get()) {
            seen = level;
            // The level the menu placed gives way to the next nation's before anyone is placed on it.
            if (nations && level->object().name() != services.assets->listNationInfos[static_cast<std::size_t>(done)].level) {
                RaceNation(done);
                continue;
            }
            // A tournament race on the same course: the level is told before its first frame places anyone.
            if (run.kind == "tournament") level->m_levelType = Tarvo::LevelType::Tournament;
        }
        if (step.happening == Happening::Started && level != nullptr) {
            record = Tarvo::RivalRecord{};
            levelName = level->object().name();
            index = Tarvo::GameManager::Instance()->currentLevelIndex();
            timedOut = false;
            for (const auto& car : level->automatedCars()) {
                if (car && !DriverFits(run.kind, *car)) std::printf("  %s: an opponent of another kind\n", levelName.c_str());
            }
        }
        if (session.racing() && level != nullptr && level->vehicle() != nullptr) {
            record.Sample(engine::Time::timeAsDouble(), level->vehicle()->position().x, Opponents(*level));
        }
        if (step.happening == Happening::Timeout && !timedOut && level != nullptr) {
            // Ended as a loss, so the game moves on as it would; the line says it timed out.
            timedOut = true;
            level->OnLevelFailed(0.0f);
        }
        if (step.happening != Happening::Won && step.happening != Happening::Lost) {
            if (step.happening == Happening::NoStart) {
                std::printf("%-13s %-5s no race started after race %d\n", run.kind.c_str(), run.list.c_str(), done);
                return 1;
            }
            continue;
        }
        const bool won = step.happening == Happening::Won;
        const Tarvo::RaceOutcome o = record.Outcome(won);
        out << levelName << '\t' << (timedOut ? "timeout" : won ? "win" : "loss") << '\t' << o.gapSeconds << '\t'
            << o.gapMetres << '\t' << o.deliberateFalls << '\t' << o.tippedOver << '\t' << o.stuckOpponents << '\t'
            << step.raceTime << '\n';
        out.flush();
        std::printf("%-13s %-5s %-10s %6.1f s  %-7s  gap %+6.1f s %+7.1f m  falls %d  tipped %d  stuck %d\n",
                    run.kind.c_str(), run.list.c_str(), levelName.c_str(), step.raceTime,
                    timedOut ? "timeout" : won ? "win" : "loss", o.gapSeconds, static_cast<double>(o.gapMetres),
                    o.deliberateFalls, o.tippedOver, o.stuckOpponents);
        std::fflush(stdout);
        ++done;
        if (nations) {
            if (!won && done < races) RaceNation(done);
        } else if (!won) {
            MoveOn(index);
        }
    }
    return 0;
}

/// Reads a run's results into the tables of its kind.
void Gather(const Run& run, Tarvo::RivalTable& kind, Tarvo::RivalTable& kindOnList) {
    std::ifstream in(run.results());
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        std::string level, result;
        Tarvo::RaceOutcome o;
        double raceTime = 0.0;
        fields >> level >> result >> o.gapSeconds >> o.gapMetres >> o.deliberateFalls >> o.tippedOver >>
            o.stuckOpponents >> raceTime;
        if (!fields) continue;
        for (Tarvo::RivalTable* table : {&kind, &kindOnList}) {
            if (result == "timeout") {
                table->AddTimeout();
            } else {
                o.won = result == "win";
                table->Add(o);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: no sound card and no display are needed.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tarvo-rivals [--kinds classic,classic-newer,new,tournament] [--lists short,long,nations] "
                     "[--opponents N] [--races N] [--jobs N] [--seed S] [--race-limit S] [--data-dir DIR] "
                     "[--player autopilot|idle] [--content DIR]\n");
        return 2;
    }
    std::vector<Run> runs;
    for (const std::string& kind : options.kinds) {
        for (const std::string& list : options.lists) {
            if (list == "nations" && kind != "tournament") continue;  // a nation's level is always a tournament
            runs.push_back({kind, list, fs::path(options.dataDir) / (kind + "-" + list)});
        }
    }
    // Each run boots the game in a process of its own: the remote settings and the save are chosen once a launch.
    int failures = 0;
    std::size_t next = 0, running = 0;
    while (next < runs.size() || running > 0) {
        if (next < runs.size() && running < static_cast<std::size_t>(options.jobs)) {
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0) std::_Exit(RaceList(runs[next], options));
            if (child < 0) return 1;
            ++next;
            ++running;
            continue;
        }
        int status = 0;
        if (wait(&status) < 0) break;
        --running;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    std::map<std::string, Tarvo::RivalTable> byKind, byKindAndList;
    for (const Run& run : runs) Gather(run, byKind[run.kind], byKindAndList[run.kind + " " + run.list]);
    std::printf("\n%s", Tarvo::RivalTable::Heading().c_str());
    for (const std::string& kind : options.kinds) {
        std::printf("%s", Tarvo::RivalTable::Line(kind, byKind[kind].Summary()).c_str());
        for (const std::string& list : options.lists) {
            if (list == "nations" && kind != "tournament") continue;
            const std::string name = kind + " " + list;
            std::printf("%s", Tarvo::RivalTable::Line("  " + list, byKindAndList[name].Summary()).c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
