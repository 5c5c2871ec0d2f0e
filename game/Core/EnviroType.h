// EnviroType: the seven environments a level can be set in; the value indexes GameAssets::listEnviroRealist.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Tarvo {

enum class EnviroType : int { Green = 0, Beach = 1, Snow = 2, Lava = 3, Mars = 4, RockySea = 5, Forest = 6 };

/// Number of environments: the catalogue holds exactly one per type.
inline constexpr int kEnviroTypeCount = 7;

/// The environments' names as content files and the command line write them, in enum order.
inline constexpr std::array<const char*, kEnviroTypeCount> kEnviroTypeNames{"Green", "Beach",    "Snow",  "Lava",
                                                                           "Mars",  "RockySea", "Forest"};

/// The environment of that name, or none.
inline std::optional<EnviroType> EnviroTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kEnviroTypeNames.size(); ++i) {
        if (name == kEnviroTypeNames[i]) return static_cast<EnviroType>(i);
    }
    return std::nullopt;
}

}  // namespace Tarvo
