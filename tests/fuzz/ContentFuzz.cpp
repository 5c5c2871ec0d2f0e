// Fuzz entry point of the configuration and catalogue reader with the content check: the first byte chooses
// the file, the rest replaces it beside the shipped other one; any bytes give one message or sound content.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Core/ContentLoader.h"
#include "Core/GameTemplates.h"
#include "FuzzScratch.h"
#include "engine/platform/Content.h"

namespace {

/// A scratch content folder holding copies of the shipped configuration, catalogue and audio library.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        Tarvo::Fuzz::ShippedContent();  // templates registered, and the shipped folder found
        const std::filesystem::path shipped = engine::Content::Folder();
        const std::filesystem::path scratch = Tarvo::Fuzz::ScratchFolder() / "content";
        std::filesystem::create_directories(scratch / "audio");
        for (const char* file : {"config.json", "catalogue.json", "audio/library.json"})
            std::filesystem::copy_file(shipped / file, scratch / file);
        engine::Content::SetFolder(scratch);
        return scratch;
    }();
    return folder;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Finite(const Tarvo::CarDatas& d) {
    for (const Tarvo::CarStats& s : d.listCarStats)
        if (!std::isfinite(s.wheelSpeed) || !std::isfinite(s.acceleration) || !std::isfinite(s.friction)) return false;
    return d.carMass > 0.0f && d.wheelFrontMass > 0.0f && d.wheelBackMass > 0.0f && std::isfinite(d.carMass) &&
           std::isfinite(d.wheelFrontMass) && std::isfinite(d.wheelBackMass) && std::isfinite(d.carTorque) &&
           std::isfinite(d.maxSpeed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = Folder();
    static const std::string config = Read(folder / "config.json");
    static const std::string catalogue = Read(folder / "catalogue.json");
    const bool isConfig = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tarvo::Fuzz::WriteFile(folder / "config.json", isConfig ? bytes : std::string_view(config));
    Tarvo::Fuzz::WriteFile(folder / "catalogue.json", isConfig ? std::string_view(catalogue) : bytes);
    Tarvo::GameConfig gameConfig;
    Tarvo::ServiceSettings services;
    Tarvo::GameAssets assets;
    const Tarvo::ContentResult result =
        Tarvo::ContentLoader::Load(gameConfig, services, assets, Tarvo::GameTemplates::Known());
    if (!result.ok()) return 0;
    // Accepted content is content the game can play.
    for (const auto& car : assets.unlockableCarScriptableArray)
        if (!Finite(car.carDatas) || car.carPrice < 0) std::abort();
    const Tarvo::GameSettings& g = gameConfig.game;
    if (!std::isfinite(g.iOStartZoneSize) || g.groundLayerMask == 0 || gameConfig.randomGenerator.pointCount <= 0 ||
        gameConfig.application.targetFrameRate <= 0)
        std::abort();
    return 0;
}
