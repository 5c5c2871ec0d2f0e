// RatingPopup: the store-rating dialog (a shell until the rating pages are built).
#pragma once

#include "UI/AUIPopup.h"

namespace Tarvo {

class RatingPopup : public AUIPopup {};

}  // namespace Tarvo
