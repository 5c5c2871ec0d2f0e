// RandomGeneratorSettings: parameters of randomly generated levels.
#pragma once

namespace Tarvo {

struct RandomGeneratorSettings {
    int pointCount = 0;               // number of terrain curve keys
    float maxDiffBetweenPoints = 0.0f;  // m: largest height change between neighbouring keys, before division by the key count
};

}  // namespace Tarvo
