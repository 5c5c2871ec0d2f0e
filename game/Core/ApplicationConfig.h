// ApplicationConfig: the application switches of the configuration.
#pragma once

namespace Tarvo {

struct ApplicationConfig {
    int targetFrameRate = 60;  // frames per second requested at start; the physics step derives from it
    bool enableAds = false;    // master switch of the rewarded videos
};

}  // namespace Tarvo
