// ClaimType: how an unlockable item is obtained.
#pragma once

namespace Tarvo {

/// Shop items are bought with soft currency and are the only ones random draws pick; Tournament items are
/// awarded by beating a nation; Mission items carry a mission badge; RV, Included and Complimentary items are
/// owned from the start, whatever the owned lists say.
enum class ClaimType : int { Shop = 0, RV = 1, Tournament = 2, Mission = 3, Included = 4, Complimentary = 5 };

}  // namespace Tarvo
