/*
 * Builds the list of looks on first use, sorts it by type and answers lookups by index; the colour
 * and tone helpers serve the makers that fill it. A maker runs inside All()'s initialiser, so it
 * must not call All() or For().
 */
#include "World/Environments/EnviroLook.h"

#include <algorithm>

#include "World/Environments/EnviroLooks.h"

namespace Tarvo {

namespace EnviroLooks {

glm::vec4 Hex(std::uint32_t rgb, float alpha) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

std::array<GroundToneDef, 5> GroundTones(glm::vec4 road, glm::vec4 frontBevel, glm::vec4 backBevel,
                                         glm::vec4 slope, glm::vec4 wall) {
    // The upper end is capped at 1: with a spread of 0.08, a channel of 0.95 ranges from 0.874 to
    // 1.0.
    const auto around = [](glm::vec4 tone, float spread) {
        return GroundToneDef{.low = glm::vec4(glm::vec3(tone) * (1.0f - spread), 1.0f),
                             .high = glm::vec4(glm::min(glm::vec3(tone) * (1.0f + spread), glm::vec3(1.0f)), 1.0f)};
    };
    std::array<GroundToneDef, 5> tones{around(road, 0.08f), around(frontBevel, 0.06f), around(backBevel, 0.06f),
                                       around(slope, 0.10f), around(wall, 0.12f)};
    // Spacing is a fraction of the texture's height, so 0.5 gives two ruts and the wall's 0.2 five
    // strata.
    tones[0].stripeEvery = 0.5f;
    tones[0].stripeDepth = 0.10f;
    tones[4].cellsV = 8;
    tones[4].stripeEvery = 0.2f;
    tones[4].stripeDepth = 0.14f;
    return tones;
}

}  // namespace EnviroLooks

const std::vector<EnviroLook>& EnviroLook::All() {
    static const std::vector<EnviroLook> looks = [] {
        std::vector<EnviroLook> all{EnviroLooks::Green(), EnviroLooks::Beach(),    EnviroLooks::Snow(),
                                    EnviroLooks::Lava(),  EnviroLooks::Mars(),     EnviroLooks::RockySea(),
                                    EnviroLooks::Forest()};
        std::sort(all.begin(), all.end(), [](const EnviroLook& a, const EnviroLook& b) { return a.type < b.type; });
        return all;
    }();
    return looks;
}

// Relies on the sorted list holding one look per type; out-of-range values clamp to the first or
// last.
const EnviroLook& EnviroLook::For(EnviroType type) {
    const auto& all = All();
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(type), 0, kEnviroTypeCount - 1));
    return all[index];
}

}  // namespace Tarvo
