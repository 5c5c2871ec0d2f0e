// LevelProgressionContainer: the world strip of the main menu: this world's levels, done, current and to come.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class LayoutElement;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

/// One slot per level of a world between the picture of this world and of the next; the current slot blinks.
class LevelProgressionContainer : public engine::Component {
public:
    /// What the strip shows for `levelsDone` levels done, `levelsPerWorld` to a world and `pictureCount` world
    /// pictures (cycled).
    struct Progress {
        int world = 0;      // the picture of this world
        int nextWorld = 0;  // the picture of the next one
        int current = 0;    // the slot of the next level
    };
    static Progress ProgressOf(int levelsDone, int levelsPerWorld, int pictureCount);

    enum FillColor { Done = 0, Current = 1, CurrentBlink = 2, ToCome = 3 };

    // Authored; one slot per level of a world, same order in each array.
    std::vector<engine::Ref<engine::ui::LayoutElement>> m_levelLayoutElementArray;
    std::vector<engine::Ref<engine::ui::Image>> m_fillImgArray;
    std::vector<engine::Ref<engine::ui::Image>> m_strokeImgArray;
    std::vector<engine::Ref<engine::Object>> m_bonusIconGOArray;
    /// This world and the next.
    std::array<engine::Ref<engine::ui::Image>, 2> m_worldPreviewImgArray;
    /// One picture per world, cycled.
    std::vector<engine::Sprite> m_worldPreviewSpriteArray;
    /// Colours of the pictures while no sprite is set (one per picture; tests and the sandbox).
    std::vector<glm::vec4> m_worldPreviewColors;
    std::array<glm::vec4, 4> m_fillColors{};
    /// Normal and bonus outlines.
    std::array<glm::vec4, 2> m_strokeColors{};
    int m_levelCountPerWorld = 4;
    int m_bonusLevelIndex = 1;
    /// Canvas units: slots of the reference layout are 30 wide, the bonus slot 50; doubled to read on a phone.
    float m_slotWidth = 60.0f;
    float m_bonusSlotWidth = 100.0f;
    /// s from the current colour to its blink target, back and forth.
    float m_blinkDuration = 0.7f;

    /// Shows the saved progress and restarts the current slot's blink.
    void UpdateProgress();
    const engine::Tween& colorBlinkTween() const { return m_colorBlinkTween; }

private:
    engine::Tween m_colorBlinkTween;
};

}  // namespace Tarvo
