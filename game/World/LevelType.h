// LevelType: whether a level is a classic race or a tournament race against a nation.
#pragma once

namespace Tarvo {

enum class LevelType : int { Classic = 0, Tournament = 1 };

}  // namespace Tarvo
