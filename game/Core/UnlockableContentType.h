// UnlockableContentType: the five kinds of unlockable item; the values are stored in save data.
#pragma once

namespace Tarvo {

/// Kind of an unlockable item. An item is designated everywhere by its kind and its index in that kind's array.
enum class UnlockableContentType : int { BODY = 0, WHEEL = 1, FLAG = 2, FX = 3, CAR = 4 };

}  // namespace Tarvo
