// IconMaker: makes the sprite library's pictures a little each frame once the game is showing, off start-up.
#pragma once

#include <chrono>

#include "engine/core/Component.h"

namespace Tarvo {

/// From its second frame on, while pictures remain and a GL context exists, it spends up to `m_frameBudget` a
/// frame making them, so they are ready before a screen asks (one asked for earlier is made on the spot).
class IconMaker : public engine::Component {
public:
    /// Authored: time a frame may spend making pictures.
    std::chrono::microseconds m_frameBudget{2000};

protected:
    void Update() override;

private:
    bool m_firstFrameShown = false;
};

}  // namespace Tarvo
