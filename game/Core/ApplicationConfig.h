// ApplicationConfig: the application switches of the configuration.
#pragma once

#include <string>

namespace Tarvo {

struct ApplicationConfig {
    int targetFrameRate = 60;  // frames per second requested at start; the physics step derives from it
    bool enableAds = false;    // master switch of the rewarded videos
    std::string storeUrl;      // the game's store page, opened when the player agrees to rate the game
};

}  // namespace Tarvo
