// Fuzz entry point of the remote configuration: the bytes before the first NUL are the data folder's
// remote-config.json, each line after it one --remote KEY=VALUE. Any input reaches the configuration without a
// crash, and the level list it chooses is one of the two.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Core/GameDatas.h"
#include "Core/RemoteSettings.h"
#include "FuzzScratch.h"
#include "Services/ServiceSettings.h"
#include "Services/ZTRemoteConfig.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebRequests.h"

namespace {

void AddOverrides(std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        const std::string_view line = lines.substr(0, end);
        const std::size_t equals = line.find('=');
        // As the command line takes them: a key before the first '='.
        if (equals != std::string_view::npos && equals > 0)
            Tarvo::ZTRemoteConfig::AddOverride(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
}

/// What every input shares: a scene whose frames move the clock on, and the data the remote step reads.
struct World {
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    Tarvo::GameConfig config;  // the data's own; each input's remote step writes a fresh one
    Tarvo::GameAssets assets;
    engine::PreferenceStore preferences{Tarvo::Fuzz::ScratchFolder() / "remote-prefs.json"};
    Tarvo::GameDatas datas{assets, config, preferences};
};

World& Shared() {
    static World* world = [] {
        engine::Log::SetEcho(false);
        engine::Storage::SetDataFolder(Tarvo::Fuzz::ScratchFolder());
        return new World;  // lives as long as the process
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = Shared();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(bytes.find('\0'), bytes.size());
    Tarvo::Fuzz::WriteFile(engine::Storage::DataFolder() / Tarvo::ZTRemoteConfig::kFileName, bytes.substr(0, split));
    Tarvo::ZTRemoteConfig::ClearOverrides();
    AddOverrides(bytes.substr(std::min(split + 1, bytes.size())));

    Tarvo::ZTRemoteConfig::Initialize(world.scene, Tarvo::ServiceSettings{});  // no URL: the file and the options
    world.run.RunFrames(2);
    Tarvo::ZTRemoteConfig::Update();
    if (!Tarvo::ZTRemoteConfig::isInitialized()) std::abort();

    Tarvo::GameConfig config;
    Tarvo::RemoteSettings remote(config, {world.datas, world.preferences, engine::WebRequests::Of(world.scene), "", 0.0f});
    remote.OnRemoteSettingsUpdate(true);
    if (config.game.cohortLevelSize != 0 && config.game.cohortLevelSize != 1) std::abort();
    if (config.game.useTernoa) std::abort();  // the event stays off whatever the values say
    Tarvo::ZTRemoteConfig::Shutdown();
    return 0;
}
