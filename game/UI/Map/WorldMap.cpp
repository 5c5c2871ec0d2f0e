/*
 * Builds the map as a tree of widgets from back to front: grid lines, shallows, coasts, land, then
 * the territories. Every blob comes from Outline, which turns a seed into a repeatable ragged
 * loop, and is sized through Shape. A nation's zoom settings are turned back into a place and
 * radius on the map, which also choose its palette and badge size. Build hands back pointers to
 * each territory's parts, so that callers can switch flag, tick and highlight later.
 */
#include "UI/Map/WorldMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "UI/IconPainter.h"
#include "UI/Map/MapShape.h"
#include "UI/UiBuilder.h"
#include "World/Environments/EnviroLook.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

namespace Tarvo {

namespace {

using engine::Object;

// One corner about every 6.4 degrees. The fastest harmonic in Outline makes 11 waves a turn, so
// each wave still gets about five corners; far fewer would flatten it.
constexpr int kCorners = 56;
/// The coasts and the land no nation holds.
constexpr glm::vec4 kLand{0.86f, 0.80f, 0.62f, 1.0f};
constexpr glm::vec4 kLandTop{0.93f, 0.89f, 0.74f, 1.0f};
constexpr glm::vec4 kCoast{0.10f, 0.22f, 0.38f, 1.0f};
constexpr glm::vec4 kShallows{0.55f, 0.80f, 0.92f, 0.45f};
constexpr glm::vec4 kGridLine{1.0f, 1.0f, 1.0f, 0.07f};
constexpr glm::vec4 kHighlight{1.0f, 0.84f, 0.20f, 1.0f};
constexpr float kCoastWidth = 7.0f;

struct Blob {
    glm::vec2 centre;
    float radius;
};

/// The land masses under the territories: the continents as a few overlapping blobs each, and some islands.
constexpr std::array<Blob, 31> kLandBlobs{{
    // North America, Greenland.
    {{-600.0f, 300.0f}, 190.0f}, {{-470.0f, 250.0f}, 150.0f}, {{-610.0f, 90.0f}, 160.0f},
    {{-680.0f, -110.0f}, 95.0f}, {{-560.0f, -60.0f}, 60.0f}, {{-330.0f, 395.0f}, 75.0f},
    // South America.
    {{-430.0f, -290.0f}, 140.0f}, {{-500.0f, -190.0f}, 90.0f}, {{-380.0f, -400.0f}, 70.0f},
    // Europe, the British isles, Iceland.
    {{-110.0f, 210.0f}, 190.0f}, {{-60.0f, 340.0f}, 130.0f}, {{80.0f, 330.0f}, 95.0f}, {{-280.0f, 50.0f}, 100.0f}, {{20.0f, 60.0f}, 95.0f},
    {{-300.0f, 270.0f}, 50.0f}, {{-250.0f, 395.0f}, 32.0f},
    // Africa, Madagascar.
    {{120.0f, -170.0f}, 150.0f}, {{90.0f, -320.0f}, 120.0f}, {{200.0f, -40.0f}, 90.0f}, {{-10.0f, -130.0f}, 95.0f},
    {{270.0f, -340.0f}, 38.0f},
    // Asia.
    {{430.0f, 170.0f}, 220.0f}, {{620.0f, 260.0f}, 150.0f}, {{380.0f, -50.0f}, 140.0f}, {{230.0f, 260.0f}, 160.0f},
    {{560.0f, 40.0f}, 110.0f},
    // Japan, the islands of the south-east, Australia, New Zealand.
    {{750.0f, 200.0f}, 80.0f}, {{580.0f, -130.0f}, 48.0f}, {{670.0f, -150.0f}, 40.0f},
    {{650.0f, -290.0f}, 145.0f}, {{820.0f, -390.0f}, 42.0f},
}};

/// The environments by latitude: snow in the far north, then greens, then the warm and dry south.
EnviroType PaletteFor(glm::vec2 centre, std::size_t index) {
    // Both limits are strict: a centre at exactly 260 is not snow, and one at exactly 60 takes the
    // southern list.
    if (centre.y > 260.0f) return EnviroType::Snow;
    constexpr std::array<EnviroType, 3> kNorth{EnviroType::Green, EnviroType::Forest, EnviroType::RockySea};
    constexpr std::array<EnviroType, 4> kSouth{EnviroType::Beach, EnviroType::Mars, EnviroType::Lava,
                                               EnviroType::Forest};
    // Cycles through the band's list by nation index, so neighbours in the list differ. Index 4
    // gives 4 % 3 = 1, Forest, in the north and 4 % 4 = 0, Beach, in the south.
    return centre.y > 60.0f ? kNorth[index % kNorth.size()] : kSouth[index % kSouth.size()];
}

glm::vec4 Darker(glm::vec4 c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// The widget is a square of twice the radius because outlines are fractions of the half size. A
// caller that has its own outline passes any seed and overwrites the field afterwards.
MapShape& Shape(Object& parent, const std::string& name, glm::vec2 centre, float radius, std::uint64_t seed) {
    Object& o = UiBuilder::Widget(parent, name, {0.5f, 0.5f}, centre, glm::vec2(2.0f * radius));
    auto& shape = o.AddComponent<MapShape>();
    shape.outline = WorldMap::Outline(seed);
    shape.raycastTarget = false;
    return shape;
}

/// Faint meridians and parallels, and the shallows round the coasts.
void BuildSea(Object& map) {
    // Nine lines from x = -800 to 800, leaving 100 units to each side of the map; the names count
    // from 0.
    for (int i = -4; i <= 4; ++i) {
        UiBuilder::Icon(map, "Meridian" + std::to_string(i + 4), {0.5f, 0.5f}, {200.0f * static_cast<float>(i), 0.0f},
                        {3.0f, WorldMap::kSize.y}, kGridLine)
            .raycastTarget = false;
    }
    // Five lines from y = -360 to 360, which leaves 90 units above and below.
    for (int i = -2; i <= 2; ++i) {
        UiBuilder::Icon(map, "Parallel" + std::to_string(i + 2), {0.5f, 0.5f}, {0.0f, 180.0f * static_cast<float>(i)},
                        {WorldMap::kSize.x, 3.0f}, kGridLine)
            .raycastTarget = false;
    }
    Object& shallows = UiBuilder::Widget(map, "Shallows", {0.5f, 0.5f}, {0.0f, 0.0f}, WorldMap::kSize);
    for (std::size_t i = 0; i < kLandBlobs.size(); ++i) {
        // Seeds from 1000 differ from the land's, which start at 2000, so the edge of the shallows
        // wanders on its own instead of tracing the coast.
        MapShape& s = Shape(shallows, "Shallow" + std::to_string(i), kLandBlobs[i].centre, kLandBlobs[i].radius + 26.0f,
                            1000 + i);
        s.color = s.topColor = kShallows;
    }
}

/// The coast first (every blob a little larger, dark), then the land over it, so the blobs merge into one
/// outlined mass.
void BuildLand(Object& map) {
    // Two separate holders keep all the coasts below all the land. With one holder, a later blob's
    // dark coast would cut across the land of an earlier one.
    Object& coast = UiBuilder::Widget(map, "Coast", {0.5f, 0.5f}, {0.0f, 0.0f}, WorldMap::kSize);
    Object& land = UiBuilder::Widget(map, "Land", {0.5f, 0.5f}, {0.0f, 0.0f}, WorldMap::kSize);
    for (std::size_t i = 0; i < kLandBlobs.size(); ++i) {
        const Blob& b = kLandBlobs[i];
        // The seed must equal the one used for the fill below: the same outline at two sizes
        // leaves an even-looking rim. Blob 0 has radius 190, so its coast reaches 197; where the
        // outline dips to 0.8 the rim is 5.6 wide instead of 7.
        MapShape& rim = Shape(coast, "Coast" + std::to_string(i), b.centre, b.radius + kCoastWidth, 2000 + i);
        rim.color = rim.topColor = kCoast;
        rim.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
        rim.shadowOffset = {0.0f, -10.0f};
        MapShape& fill = Shape(land, "Land" + std::to_string(i), b.centre, b.radius, 2000 + i);
        fill.color = kLand;
        fill.topColor = kLandTop;
    }
}

}  // namespace

// Solves zoomOffset + zoom * centre = kFocus for the centre. An offset of (300, -40) at zoom 2
// gives (-600, 0) / 2 = (-300, 0). The floor of 0.01 keeps a zero or negative zoom from dividing
// by zero or mirroring the map.
glm::vec2 WorldMap::TerritoryCentre(const NationInfo& nation) {
    const float zoom = std::max(nation.zoomLvl, 0.01f);
    return (kFocus - nation.zoomOffset) / zoom;
}

// Needs the same floor as TerritoryCentre so that place and size agree. Zoom 2 gives a radius of
// 80.
float WorldMap::TerritoryRadius(const NationInfo& nation) { return kFramedRadius / std::max(nation.zoomLvl, 0.01f); }

std::vector<glm::vec2> WorldMap::Outline(std::uint64_t seed) {
    // The product wraps modulo 2^64, which is well defined for unsigned values. The added 1 means
    // that seed 0 does not start the generator from 0.
    engine::Random random(seed * 0x9E3779B97F4A7C15ULL + 1);
    // A few low harmonics give a country's lumpy coast; the highest keeps it from looking like a soft ball.
    constexpr std::array<float, 5> kAmplitude{0.10f, 0.07f, 0.05f, 0.03f, 0.02f};
    // Whole numbers of waves a turn make the loop close without a step at angle 0. The amplitudes
    // add up to 0.27, so a radius stays between 0.73 and 1.27: always positive, which keeps the
    // shape star-shaped as MapShape requires.
    constexpr std::array<float, 5> kFrequency{2.0f, 3.0f, 5.0f, 7.0f, 11.0f};
    std::array<float, 5> phase{};
    // The five phases are drawn before the squash. Changing the order or number of draws changes
    // the outline of every seed.
    for (float& p : phase) p = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float squash = random.Range(0.82f, 1.0f);
    std::vector<float> radii(kCorners);
    float largest = 0.0f;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCorners;
        float r = 1.0f;
        for (std::size_t h = 0; h < kAmplitude.size(); ++h) r += kAmplitude[h] * std::sin(kFrequency[h] * a + phase[h]);
        radii[static_cast<std::size_t>(i)] = r;
        // The largest radius is known only after the whole loop, hence the second pass that
        // divides by it.
        largest = std::max(largest, r);
    }
    std::vector<glm::vec2> corners;
    corners.reserve(kCorners);
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCorners;
        const float r = radii[static_cast<std::size_t>(i)] / largest;
        // After the division no radius exceeds 1, and the squash of at most 1 only lowers the
        // height, so both coordinates stay within ±1.
        corners.emplace_back(r * std::cos(a), r * std::sin(a) * squash);
    }
    return corners;
}

Object& WorldMap::Build(Object& parent, const std::vector<NationInfo>& nations, std::vector<Territory>& territories) {
    Object& map = UiBuilder::Widget(parent, "WorldMap", {0.5f, 0.5f}, {0.0f, 0.0f}, kSize);
    BuildSea(map);
    BuildLand(map);
    Object& holder = UiBuilder::Widget(map, "Territories", {0.5f, 0.5f}, {0.0f, 0.0f}, kSize);
    // Old entries would point into an earlier map and break the match between a territory's index
    // and its nation's.
    territories.clear();
    for (std::size_t i = 0; i < nations.size(); ++i) {
        const NationInfo& nation = nations[i];
        const glm::vec2 centre = TerritoryCentre(nation);
        const float radius = TerritoryRadius(nation);
        const EnviroLook& look = EnviroLook::For(PaletteFor(centre, i));
        Territory t;
        Object& root = UiBuilder::Widget(holder, "Territory_" + std::to_string(i), {0.5f, 0.5f}, centre,
                                         glm::vec2(2.0f * radius));
        t.root = &root;
        // The highlight rim is the territory's own outline, grown.
        const std::vector<glm::vec2> outline = Outline(7919 * (i + 1));
        // Made before the shape so that it lies beneath it and shows only as the 14 units by which
        // it is larger. It starts inactive.
        MapShape& glow = Shape(root, "Highlight", {0.0f, 0.0f}, radius + 14.0f, 0);
        glow.outline = outline;
        glow.color = Darker(kHighlight, 0.9f);
        glow.topColor = kHighlight;
        glow.object().SetActive(false);
        t.highlight = &glow.object();
        MapShape& shape = Shape(root, "Shape", {0.0f, 0.0f}, radius, 0);
        shape.outline = outline;
        shape.color = look.ground[0].low;
        shape.topColor = look.ground[0].high;
        shape.outlineColor = Darker(look.ground[4].low, 0.8f);
        shape.outlineWidth = 5.0f;
        shape.shadowColor = {0.0f, 0.0f, 0.0f, 0.3f};
        shape.shadowOffset = {0.0f, -8.0f};
        t.shape = &shape;
        // A radius of 80 gives a badge of 76; a radius of 40 would give 38 and is raised to 56,
        // and one of 160 would give 152 and is cut to 110. Small nations keep a readable flag that
        // may overhang their land.
        const float badge = std::clamp(radius * 0.95f, 56.0f, 110.0f);
        engine::ui::Image& flag = UiBuilder::Icon(root, "Flag", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(badge),
                                                  nation.flagSprite, look.ground[4].low);
        flag.preserveAspect = true;
        flag.raycastTarget = false;
        t.flag = &flag.object();
        engine::ui::Image& tick = UiBuilder::Icon(root, "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(badge * 0.8f),
                                                  IconPainter::kTick, UiLook::Palette::kSuccess);
        tick.raycastTarget = false;
        // Tick and flag share the centre, so a new territory starts with only the flag on.
        tick.object().SetActive(false);
        t.tick = &tick.object();
        territories.push_back(t);
    }
    return map;
}

}  // namespace Tarvo
