// Fades a widget subtree and switches its touches on or off as one.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Groups nest: alphas multiply; any group with blocksRaycasts off lets touches pass through its subtree to what
/// lies beneath; any group with interactable off disables the buttons and fields below it.
class CanvasGroup : public Component {
public:
    /// 0..1.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
