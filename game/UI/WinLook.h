// WinLook: the pieces the win screens are built from: the shining title, the sunburst, the coin bursts and the
// collect buttons.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "UI/UiLook.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace Tarvo {

class PushButton;

/// Sizes are canvas units; particle definitions are in metres drawn at 100 canvas units each.
class WinLook {
public:
    /// Coins thrown up from a collect button while its count runs down.
    static engine::ParticleSystemDef CoinFountain();
    /// A ring of gold sparks and coloured confetti around the title.
    static engine::ParticleSystemDef TitleBurst();
    /// The title twice, a dark copy a little below the gold one, so it reads bold over any background; both
    /// texts are returned (the screens write the title to each). `rect` is the title's own rectangle.
    static std::vector<engine::Ref<engine::ui::Text>> Title(engine::Object& parent, glm::vec2 anchor,
                                                           glm::vec2 position, glm::vec2 size,
                                                           engine::Object*& rect);
    /// Slowly turning rays of light behind the title.
    static engine::Object& Sunburst(engine::Object& parent, glm::vec2 anchor, glm::vec2 position, float radius);
    /// A collect button: the coin icon left of the amount, the coin fountain behind it as both skins' particles,
    /// and over its corner a badge with `badge` ("x5"), none when empty.
    static PushButton& CollectButton(engine::Object& parent, const std::string& name, UiLook::ButtonRole role,
                                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& badge);
};

}  // namespace Tarvo
