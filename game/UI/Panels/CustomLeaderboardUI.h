// CustomLeaderboardUI: the world ranking's board grows on tall screens, so they show more rows.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// On the board: once, when the screen is taller than `m_tallScreenPixels` pixels, its height grows by
/// `m_extraHeight` canvas units.
class CustomLeaderboardUI : public engine::Component {
public:
    // Authored.
    int m_tallScreenPixels = 2000;
    float m_extraHeight = 200.0f;

    /// Grows the board if the screen asks for it; later calls change nothing. The panel calls it before it
    /// measures the board, whichever of the two wakes first.
    void Apply();

protected:
    void Awake() override { Apply(); }

private:
    bool m_applied = false;
};

}  // namespace Tarvo
