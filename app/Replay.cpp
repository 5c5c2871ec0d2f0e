/*
 * Plays a recording back and checks that it ends in the same state. Prepare comes before the game
 * is built: it sets up a fresh data folder, puts the recorded choices into the command line and
 * freezes the clock. Run then feeds the recorded frame deltas and pointer events to a new scene
 * and compares its hash with the stored one. Recorder uses the same StateHash, so both sides
 * measure the same things.
 */
#include "Replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CommandLine.h"
#include "StopRequest.h"
#include "Core/GameManager.h"
#include "Core/SavedDatas.h"
#include "Core/UtcClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace app {

namespace {

/// FNV-1a, 64-bit, over the bytes of each value.
class Fnv {
public:
    // Hashes the raw bytes, so T must be trivially copyable and free of padding, whose bytes are
    // not defined. Values that compare equal can still differ here: 0.0 and -0.0 have different
    // bits.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

bool Replay::Prepare(const Recording& recording, CommandLine& cl, std::string& error) {
    // mkdtemp needs the six X characters at the end and replaces them in place, so `pattern` must
    // be writable and afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a data folder for the replay in " + std::filesystem::temp_directory_path().string();
        return false;
    }
    // Switched before the two writes, so that they go to the new folder and leave the player's own
    // files alone.
    engine::Storage::SetDataFolder(pattern);
    // Empty means the run found no such file, so none is made and the game starts as it did then.
    if (!recording.save.empty()) engine::Storage::WriteFileAtomic(Tarvo::SavedDatas::path(), recording.save);
    if (!recording.prefs.empty()) {
        engine::Storage::WriteFileAtomic(engine::PreferenceStore::DefaultPath(), recording.prefs);
    }
    cl.seed = recording.seed;
    cl.level = recording.level;
    cl.enviro = recording.enviro;
    cl.remote = recording.remote;
    cl.noNetwork = !recording.network;
    Tarvo::UtcClock::SetOverride(recording.clockTicks);
    return true;
}

int Replay::Run(const std::function<void(engine::Scene&)>& build, const Recording& recording) {
    engine::Scene scene;
    // The audio system is added before `build` with its output off, so a replay makes no sound.
    scene.AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = false});
    build(scene);
    engine::FrameLoop loop(scene);
    engine::TouchInput& touch = engine::TouchInput::Of(scene);
    std::size_t next = 0;
    std::int64_t done = 0;
    for (const Recording::FrameRun& run : recording.frames) {
        for (std::int64_t i = 0; i < run.count; ++i) {
            if (StopRequested()) {
                std::printf("Replay: stopped after %lld frames\n", static_cast<long long>(done));
                return 1;
            }
            // Applies the events due before the coming frame. One with afterFrames 2 waits until
            // `done` is 2 and so goes in just ahead of the third frame. `next` only moves forward,
            // so an event is applied once.
            for (; next < recording.pointers.size() && recording.pointers[next].afterFrames <= done; ++next) {
                touch.Apply(recording.pointers[next].kind, recording.pointers[next].position);
            }
            // Uses the recorded delta and not the time that has passed, so the replay runs as fast
            // as the machine allows.
            loop.Frame(run.seconds);
            ++done;
        }
    }
    const std::uint64_t hash = StateHash(scene);
    std::printf("Replay: %lld frames (%.2f s of game time), state hash %016llx: %s\n", static_cast<long long>(done),
                engine::Time::timeAsDouble(), static_cast<unsigned long long>(hash),
                hash == recording.hash ? "the same as recorded" : "DIFFERS from the recorded one");
    if (hash != recording.hash) {
        std::printf("Replay: recorded %016llx\n", static_cast<unsigned long long>(recording.hash));
        return 1;
    }
    return 0;
}

// The result depends on the order in which values are added, so it holds only if objects and
// bodies are visited in the same order in both runs. Adding, dropping or reordering a value here
// changes the hash, and recordings made earlier then no longer match.
std::uint64_t Replay::StateHash(const engine::Scene& scene) {
    Fnv fnv;
    for (const engine::Object* root : scene.RootObjects()) {
        for (const engine::RigidBody* body : root->GetComponentsInChildren<engine::RigidBody>(true)) {
            fnv.Add(body->position());
            fnv.Add(body->rotation());
            fnv.Add(body->velocity());
            fnv.Add(body->angularVelocity());
        }
    }
    // The game state and the game time go in last, so runs whose bodies agree but which ended in
    // another state or at another time still differ.
    fnv.Add(static_cast<int>(Tarvo::GameManager::gameStateNow()));
    fnv.Add(engine::Time::timeAsDouble());
    return fnv.value();
}

}  // namespace app
