/*
 * Recolours the graphic on its own object each frame by sampling a curve at scaled game time.
 */
#include "UI/Animation/AutoAnimateColor.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace Tarvo {

void AutoAnimateColor::Update() {
    auto* graphic = object().GetComponent<engine::ui::Graphic>();
    if (graphic == nullptr) return;
    // Keeps a curve that overshoots from extrapolating past either colour.
    const float t = std::clamp(curve.Evaluate(engine::Time::time() * speed), 0.0f, 1.0f);
    graphic->color = glm::mix(colors[0], colors[1], t);
}

}  // namespace Tarvo
