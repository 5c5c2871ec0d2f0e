// WorldMap: the stylised world map of the tournament screens and the flag picker: sea, continents and one
// territory per nation, each with its own outline, in the environments' palettes, with its flag and tick.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Core/NationInfo.h"

namespace engine {
class Object;
}

namespace Tarvo {

class MapShape;

/// The nations' framings place the map: a territory sits where its nation's `zoomOffset` and `zoomLvl` bring it
/// to kFocus (the map's anchored position at `zoomOffset`, its scale `zoomLvl`), and is as large as that zoom
/// shows at kFramedRadius, so the catalogue frames every nation by construction. Map units are canvas units at
/// scale 1, origin at the map's centre.
class WorldMap {
public:
    /// The map's rectangle, sea included.
    static constexpr glm::vec2 kSize{1800.0f, 900.0f};
    /// Where a framed nation's centre lands, relative to the centre of the map's parent: left of the middle,
    /// leaving the right for the opponent's card.
    static constexpr glm::vec2 kFocus{-300.0f, -40.0f};
    /// Canvas units from a framed territory's centre to its farthest point.
    static constexpr float kFramedRadius = 160.0f;

    /// Map units.
    static glm::vec2 TerritoryCentre(const NationInfo& nation);
    static float TerritoryRadius(const NationInfo& nation);
    /// A blob's corners round its centre as fractions of its half size (within ±1), the same for the same seed.
    static std::vector<glm::vec2> Outline(std::uint64_t seed);

    /// One nation's widgets: the territory (its object carries the shape), the flag shown while it is unbeaten,
    /// the tick once it is beaten, and the highlight rim under the shape.
    struct Territory {
        engine::Object* root = nullptr;
        MapShape* shape = nullptr;
        engine::Object* flag = nullptr;
        engine::Object* tick = nullptr;
        engine::Object* highlight = nullptr;
    };
    /// The map ("WorldMap", kSize, centred in `parent`), its territories in nation order in `territories`. Touches
    /// pass through everything drawn; callers add their own buttons.
    static engine::Object& Build(engine::Object& parent, const std::vector<NationInfo>& nations,
                                 std::vector<Territory>& territories);
};

}  // namespace Tarvo
