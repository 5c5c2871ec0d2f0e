// Fuzz entry point of the level-file reader, through the level builder: any bytes are refused with a message,
// or build a level that lays its terrain, places the cars and steps its physics without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Core/GameDatas.h"
#include "FuzzScratch.h"
#include "World/GameServices.h"
#include "World/LevelFile.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace {

/// The shipped catalogue and configuration behind GameServices, as a race has them.
void Prepare() {
    static std::unique_ptr<engine::PreferenceStore> preferences;
    static std::unique_ptr<Tarvo::GameDatas> datas;
    const Tarvo::GameBoot::Content& content = Tarvo::Fuzz::ShippedContent();
    engine::Storage::SetDataFolder(Tarvo::Fuzz::ScratchFolder());
    content.config->isInitialized = true;
    preferences = std::make_unique<engine::PreferenceStore>(Tarvo::Fuzz::ScratchFolder() / "prefs.json");
    datas = std::make_unique<Tarvo::GameDatas>(*content.assets, *content.config, *preferences);
    Tarvo::GameServices& services = Tarvo::GameServices::Current();
    services.config = content.config.get();
    services.assets = content.assets.get();
    services.datas = datas.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<Tarvo::LevelFile> level = Tarvo::LevelFile::Parse(text, "fuzz.json", error);
    if (!level) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    level->name = "FuzzLevel";
    level->Register();
    engine::Scene scene;
    engine::HeadlessRunner run(scene);
    if (scene.Instantiate("FuzzLevel") == nullptr) std::abort();
    run.RunFrames(3);
    return 0;
}
