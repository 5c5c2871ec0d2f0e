/*
 * Shifts the image's texture rectangle each frame, computing its origin afresh from unscaled time,
 * so a game-time pause does not stop it.
 */
#include "UI/Animation/RawImgScroll.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Tarvo {

void RawImgScroll::Update() {
    auto* image = object().GetComponent<engine::ui::Image>();
    if (image == nullptr) return;
    glm::vec4& uv = image->sprite.uv;
    // uv holds one corner in xy and the opposite one in zw.
    const glm::vec2 size{uv.z - uv.x, uv.w - uv.y};
    const float t = engine::Time::unscaledTime();
    const glm::vec2 origin{t * scroolSpeedX, t * scroolSpeedY};
    uv = {origin, origin + size};
}

}  // namespace Tarvo
