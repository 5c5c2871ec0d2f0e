// LevelStatus: the status of an analytics progression event.
#pragma once

namespace Tarvo {

enum class LevelStatus : int { Start = 1, Complete = 2, Fail = 3 };

}  // namespace Tarvo
