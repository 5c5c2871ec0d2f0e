// ZTAdInfo: what the service layer tells about one ad event; the game passes it on without reading it.
#pragma once

#include <string>

namespace Tarvo {

struct ZTAdInfo {
    std::string network = "house";  // who served the ad
    std::string adUnit = "rewarded";
};

}  // namespace Tarvo
