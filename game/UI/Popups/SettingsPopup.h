// SettingsPopup: the player's name and flag, the haptics and sound switches, and the game's version.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace Tarvo {

/// Opened from the main menu. The name edits in upper case through the text field and the keyboard (on screen
/// on a phone); an edit that ends empty keeps the name. The flag button opens the nation picker.
class SettingsPopup : public AClosablePopup {
public:
    // Authored.
    engine::Ref<PushButton> m_inputNameBtn;
    /// The name's field in the old and in the new button skin (`cohortButtonSkin`); one shows.
    engine::Ref<engine::ui::InputField> m_inputNameFieldOld;
    engine::Ref<engine::ui::InputField> m_inputNameFieldNew;
    glm::vec4 m_nameColorOnEdit{1.0f};
    engine::Ref<PushButton> m_flagChoiceBtn;
    engine::Ref<engine::ui::Image> m_flagIcon;
    engine::Ref<PushButton> m_vibrationBtn;
    std::string_view m_vibrationON;
    std::string_view m_vibrationOFF;
    engine::Ref<PushButton> m_soundBtn;
    std::string_view m_soundON;
    std::string_view m_soundOFF;
    engine::Ref<engine::ui::Text> m_versionText;

    /// The field of the current skin.
    engine::ui::InputField* nameField() const;
    /// Selects the field, empties it and colours it for editing.
    void StartNameEdit();
    void ToggleVibration();
    void ToggleSound();

    static std::string SwitchLabel(std::string_view what, bool on) { return std::string(what) + " : " + (on ? "ON" : "OFF"); }

    /// The popup under `canvas`, inactive.
    static SettingsPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;

private:
    void OnNameChanged(engine::ui::InputField& field, const std::string& text);
    void OnEndEdit(const std::string& text);
    void ShowSavedName();
    void RefreshSwitches();
    void RefreshFlag();
};

}  // namespace Tarvo
