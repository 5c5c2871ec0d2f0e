// ContentLoader: reads the authored configuration and catalogue from the content folder and checks them.
#pragma once

#include <string_view>

#include "Core/ContentReferences.h"
#include "Core/ContentResult.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Services/ServiceSettings.h"

namespace Tarvo {

/// Files are text resources of the content folder, named without their ".json". A field absent from a file keeps
/// its default; a field of the wrong type, an unknown field (a typing error would otherwise pass unseen) or text
/// that is not JSON is an error. The first problem found is the result; nothing is thrown.
class ContentLoader {
public:
    static constexpr std::string_view kConfigName = "config";
    static constexpr std::string_view kCatalogueName = "catalogue";
    static constexpr std::string_view kAudioLibraryName = "audio/library";

    /// Loads the configuration and the catalogue, then runs ContentCheck with `known` plus the sound names of
    /// the audio library when that file exists. The caller stops start-up on an error.
    static ContentResult Load(GameConfig& config, ServiceSettings& services, GameAssets& assets,
                              ContentReferences known = {});

    /// The two halves of Load: reading the configuration and the catalogue, and checking them (with the audio
    /// library's sound names added to `known`).
    static ContentResult Read(GameConfig& config, ServiceSettings& services, GameAssets& assets);
    static ContentResult Check(const GameConfig& config, const ServiceSettings& services, const GameAssets& assets,
                               ContentReferences known);

    /// Reads the file `name` into the configuration's sections and the service settings.
    static ContentResult LoadConfig(std::string_view name, GameConfig& config, ServiceSettings& services);
    /// Reads the file `name` into the catalogue; each item takes its kind from the array holding it.
    static ContentResult LoadCatalogue(std::string_view name, GameAssets& assets);
    /// Adds the sound names of the audio library file `name` to `sounds`; a missing file adds nothing.
    static ContentResult LoadSoundNames(std::string_view name, std::set<std::string, std::less<>>& sounds);

    /// How messages name a content file: "content/<name>.json".
    static std::string DisplayName(std::string_view name);
};

}  // namespace Tarvo
