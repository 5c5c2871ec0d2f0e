// ContentCheck: the rules authored content must keep before the game starts on it.
#pragma once

#include "Core/ContentReferences.h"
#include "Core/ContentResult.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Services/ServiceSettings.h"

namespace Tarvo {

/// Every name the catalogue refers to resolves (nation items within the catalogue; templates, materials, sounds
/// and level files against `known`); the level lists hold classic levels and every nation races a tournament
/// level (against `known.levels`); every car has exactly two stat entries of matching gauges; there is
/// one environment per type; nation 7 exists (the flag of a player who chose no nation); the selectable flags
/// cover every nation; the configuration prices every upgrade step and holds its reward lists.
class ContentCheck {
public:
    static ContentResult Check(const GameConfig& config, const ServiceSettings& services, const GameAssets& assets,
                               const ContentReferences& known);

    /// The nation whose flag a player without a chosen nation shows.
    static constexpr int kFallbackNation = 7;
};

}  // namespace Tarvo
