/*
 * Turns the saved count of finished levels into the menu's world strip. ProgressOf does the
 * arithmetic without touching any widget, and UpdateProgress paints its result onto the pictures
 * and slots. Nothing here watches the saved count, so UpdateProgress has to be called again after
 * it changes.
 */
#include "UI/Panels/LevelProgressionContainer.h"

#include <algorithm>

#include "Core/GameDatas.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

LevelProgressionContainer::Progress LevelProgressionContainer::ProgressOf(int levelsDone, int levelsPerWorld,
                                                                          int pictureCount) {
    Progress progress;
    if (levelsPerWorld <= 0) return progress;
    const int done = levelsDone < 0 ? 0 : levelsDone;
    // With 13 levels done, 4 to a world and 3 pictures, the current slot is 13 % 4 = 1, the world
    // picture (13 / 4) % 3 = 0 and the next one 1. The clamp above keeps the remainder from going
    // negative.
    progress.current = done % levelsPerWorld;
    if (pictureCount > 0) {
        progress.world = (done / levelsPerWorld) % pictureCount;
        progress.nextWorld = (progress.world + 1) % pictureCount;
    }
    return progress;
}

void LevelProgressionContainer::UpdateProgress() {
    const GameServices& services = GameServices::Current();
    const int done = services.datas != nullptr ? services.datas->totalLevelDoneCount() : 0;
    // The longer array sets the cycle, so 2 sprites and 5 colours make 5 pictures, the last 3
    // shown as plain colours.
    const int pictures = static_cast<int>(std::max(m_worldPreviewSpriteArray.size(), m_worldPreviewColors.size()));
    const Progress progress = ProgressOf(done, m_levelCountPerWorld, pictures);

    const std::array<int, 2> shown{progress.world, progress.nextWorld};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::ui::Image* image = m_worldPreviewImgArray[i].get();
        if (image == nullptr || pictures == 0) continue;
        const auto picture = static_cast<std::size_t>(shown[i]);
        if (picture < m_worldPreviewSpriteArray.size() && m_worldPreviewSpriteArray[picture].texture) {
            image->sprite = m_worldPreviewSpriteArray[picture];
            image->color = glm::vec4(1.0f);
        } else if (picture < m_worldPreviewColors.size()) {
            image->color = m_worldPreviewColors[picture];
        }
    }

    // The blink loops without end; left alive, it would keep recolouring a slot that is now done.
    m_colorBlinkTween.Kill();
    for (std::size_t i = 0; i < m_fillImgArray.size(); ++i) {
        const int slot = static_cast<int>(i);
        const bool bonus = slot == m_bonusLevelIndex;
        if (i < m_levelLayoutElementArray.size()) {
            if (auto* element = m_levelLayoutElementArray[i].get()) {
                element->preferredSize.x = bonus ? m_bonusSlotWidth : m_slotWidth;
            }
        }
        if (i < m_strokeImgArray.size()) {
            if (auto* stroke = m_strokeImgArray[i].get()) stroke->color = m_strokeColors[bonus ? 1 : 0];
        }
        if (i < m_bonusIconGOArray.size()) {
            if (auto* icon = m_bonusIconGOArray[i].get()) icon->SetActive(bonus);
        }
        engine::ui::Image* fill = m_fillImgArray[i].get();
        if (fill == nullptr) continue;
        if (slot < progress.current) {
            fill->color = m_fillColors[Done];
        } else if (slot > progress.current) {
            fill->color = m_fillColors[ToCome];
        } else {
            // The blink starts from this colour, so it is set first. Yoyo runs 0.7 s out and 0.7 s
            // back, a cycle of 1.4 s by default.
            fill->color = m_fillColors[Current];
            m_colorBlinkTween = engine::ui::UiTweens::Color(*fill, m_fillColors[CurrentBlink], m_blinkDuration)
                                    .SetEase(engine::Ease::Linear)
                                    .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

}  // namespace Tarvo
