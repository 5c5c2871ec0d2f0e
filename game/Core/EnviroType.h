// EnviroType: the seven environments a level can be set in; the value indexes GameAssets::listEnviroRealist.
#pragma once

namespace Tarvo {

enum class EnviroType : int { Green = 0, Beach = 1, Snow = 2, Lava = 3, Mars = 4, RockySea = 5, Forest = 6 };

/// Number of environments: the catalogue holds exactly one per type.
inline constexpr int kEnviroTypeCount = 7;

}  // namespace Tarvo
