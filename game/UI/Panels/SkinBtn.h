// SkinBtn: one item of the shop: its picture, whether it is owned or equipped, and why it is locked.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Core/ClaimType.h"
#include "Core/UnlockableContentType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;
struct UnlockableContentScriptable;

/// Sits on its button's object, whose name is the name its clicks carry. An owned item is equipped by a tap; a
/// locked one shows its reason (the random unlock's price, a video, a trophy, a mission) and ignores taps.
class SkinBtn : public engine::Component {
public:
    /// Raised by a button to block (false) or allow (true) the panel's clicks around its celebration.
    static inline engine::Event<bool> SetCanClickAction;
    /// Every button refreshes its status (after an equip or an unlock).
    static inline engine::Event<> UpdateAllBtnAction;

    // Authored.
    engine::Ref<PushButton> m_pushBtn;
    engine::Ref<engine::ui::Image> m_icon;
    engine::Ref<engine::Object> m_selector;
    /// Shown when owned: the item's name.
    engine::Ref<engine::Object> m_infoContainer;
    engine::Ref<engine::ui::Text> m_nameText;
    /// Locked Shop item: the lock and the random unlock's price.
    engine::Ref<engine::Object> m_lockContainer;
    engine::Ref<engine::ui::Text> m_priceText;
    engine::Ref<engine::Object> m_rvCache;
    engine::Ref<engine::Object> m_trophyCache;
    engine::Ref<engine::Object> m_missionContainer;
    engine::Ref<engine::Object> m_unlockFx;
    engine::Ref<engine::ui::UiParticles> m_unlockPS;

    /// The item shown; its index in its kind's array (0 when it is not there), kind and claim type.
    const UnlockableContentScriptable* m_content = nullptr;
    int m_itemIndex = 0;
    UnlockableContentType m_type = UnlockableContentType::BODY;
    ClaimType m_claimType = ClaimType::Shop;

    /// Shows `content` (which must outlive the button) and refreshes the status.
    void SetButtonInfo(const UnlockableContentScriptable& content);
    void UpdateBtnStatus();
    /// Equips the item and refreshes every button.
    void EquipItem();
    /// A tap: equips an owned item that is not equipped; nothing otherwise.
    void OnClickBtn();
    /// The celebration of an item the caller has just unlocked (about 1.5 s, clicks blocked): glow and the
    /// "Unlock Content" sound, then sparks and the equip at 0.7 s, a punch at 1 s, the glow gone at 1.5 s.
    void UnlockAndEquipNewItem();
    bool IsEquiped() const;
    bool IsUnlocked() const;
    bool CompareItem(const UnlockableContentScriptable& item) const { return m_content == &item; }

    /// A button under `parent` named `name`, `size` canvas units, laid out by the parent's grid or row.
    static SkinBtn& Build(engine::Object& parent, const std::string& name, glm::vec2 size);

protected:
    void Awake() override;

private:
    engine::Tween m_punch;
};

}  // namespace Tarvo
