/*
 * Shows and edits the player's name, flag, vibration and sound settings, with the game data as the
 * one source of truth. Handlers write to the data, save, and then redraw from it, so the widgets
 * hold no state of their own except text being typed. Two name fields exist for two looks;
 * nameField picks the one in use and OnShow hides the other. Build fills the references, Awake
 * subscribes to them and OnShow refreshes what is displayed.
 */
#include "UI/Popups/SettingsPopup.h"

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/Vibration.h"
#include "Opponents/PlayerFlag.h"
#include "UI/AUIManager.h"
#include "UI/IconPainter.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/TextCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace {

GameDatas* Datas() { return GameServices::Current().datas; }

// Used both while typing and on saving, so the stored name has the same letter case as the one on
// screen.
std::string Upper(const std::string& text) { return engine::ToUpper(text, GameServices::Current().culture); }

void SetTextColor(engine::ui::InputField& field, glm::vec4 color) {
    if (engine::ui::Text* text = field.textComponent.get()) text->color = color;
}

}  // namespace

// The old field is used just when a config exists and its skin value is 0; without a config the
// new one is taken. The result can be null if that field is not set.
engine::ui::InputField* SettingsPopup::nameField() const {
    const GameConfig* config = GameServices::Current().config;
    const bool newSkin = config == nullptr || config->game.cohortButtonSkin != 0;
    return newSkin ? m_inputNameFieldNew.get() : m_inputNameFieldOld.get();
}

void SettingsPopup::Awake() {
    AClosablePopup::Awake();
    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_inputNameBtn, [this] { StartNameEdit(); });
    subscribe(m_flagChoiceBtn, [this] {
        if (UIManager) UIManager->OpenPopup<SelectFlagPopup>();
    });
    subscribe(m_vibrationBtn, [this] { ToggleVibration(); });
    subscribe(m_soundBtn, [this] { ToggleSound(); });
    // Both fields are wired, since the choice between them is made later, on showing. The change
    // handler also gets the field itself, because it writes the corrected text back into it.
    for (engine::ui::InputField* field : {m_inputNameFieldOld.get(), m_inputNameFieldNew.get()}) {
        if (field == nullptr) continue;
        Listen(field->onValueChanged, [this, field](const std::string& text) { OnNameChanged(*field, text); });
        Listen(field->onEndEdit, [this](const std::string& text) { OnEndEdit(text); });
    }
    ShowSavedName();
    if (engine::ui::Text* version = m_versionText.get()) version->text = "v " + engine::AppInfo::Version();
}

void SettingsPopup::OnShow() {
    engine::ui::InputField* shown = nameField();
    for (engine::ui::InputField* field : {m_inputNameFieldOld.get(), m_inputNameFieldNew.get()}) {
        if (field != nullptr) field->object().SetActive(field == shown);
    }
    RefreshSwitches();
    RefreshFlag();
    // Comes after the fields are switched, and throws away an unfinished edit's colour and text
    // unless the field still has focus.
    ShowSavedName();
}

// The tap lands on the button, so focus is handed to the field from here. Clearing the text
// touches the screen alone: the stored name stays and comes back if the edit ends empty.
void SettingsPopup::StartNameEdit() {
    engine::ui::InputField* field = nameField();
    if (field == nullptr) return;
    engine::ui::UiSystem::Of(scene()).Select(field);
    field->Focus();
    field->SetText("");
    SetTextColor(*field, m_nameColorOnEdit);
}

// Typing "Bo" sets "BO"; the change raised by that compares "BO" with itself and ends. Without the
// comparison the two would call each other endlessly.
void SettingsPopup::OnNameChanged(engine::ui::InputField& field, const std::string& text) {
    // Setting the text raises the change again, with nothing left to change.
    if (std::string upper = Upper(text); upper != text) field.SetText(std::move(upper));
}

void SettingsPopup::OnEndEdit(const std::string& text) {
    GameDatas* datas = Datas();
    // An empty entry is not stored, so a player who had a name keeps it. Without game data nothing
    // is saved either.
    if (datas != nullptr && !text.empty()) {
        datas->SetPlayerName(Upper(text));
        GameServices::Current().Save();
        if (UIManager) {
            if (MainPanel* menu = UIManager->GetPanel<MainPanel>()) menu->RefreshNameUI();
        }
    }
    // Runs after the save, so it writes back the new name, or the old one if the entry was empty,
    // and resets the edit colour.
    ShowSavedName();
}

void SettingsPopup::ShowSavedName() {
    const GameDatas* datas = Datas();
    for (engine::ui::InputField* field : {m_inputNameFieldOld.get(), m_inputNameFieldNew.get()}) {
        // A focused field is skipped, or the saved name would overwrite what the player is typing.
        if (field == nullptr || field->focused()) continue;
        // Setting the text also runs OnNameChanged, so a name stored in lower case is shown in
        // capitals without being saved again. With no game data the text stays as it is, while the
        // colour is still reset.
        if (datas != nullptr) field->SetText(datas->playerName());
        SetTextColor(*field, UiLook::Palette::kText);
    }
}

void SettingsPopup::ToggleVibration() {
    GameDatas* datas = Datas();
    if (datas == nullptr) return;
    datas->SetIsVibrationActive(!datas->isVibrationActive());
    // The haptics switch keeps its own state, so it is told at once, with the value read back from
    // the data.
    Vibration::SetHapticsActive(datas->isVibrationActive());
    GameServices::Current().Save();
    RefreshSwitches();
}

// Flips and saves the stored flag; unlike the vibration toggle, this handler passes the new value
// to no other service itself.
void SettingsPopup::ToggleSound() {
    GameDatas* datas = Datas();
    if (datas == nullptr) return;
    datas->SetIsSoundActive(!datas->isSoundActive());
    GameServices::Current().Save();
    RefreshSwitches();
}

// Draws both switches from the stored flags. Without game data they keep the labels and icons they
// have.
void SettingsPopup::RefreshSwitches() {
    const GameDatas* datas = Datas();
    if (datas == nullptr) return;
    const auto show = [](PushButton* button, std::string_view what, bool on, std::string_view onIcon,
                         std::string_view offIcon) {
        if (button == nullptr) return;
        button->SetText(SwitchLabel(what, on));
        const std::string_view icon = on ? onIcon : offIcon;
        // If the library lacks the icon, the button keeps its previous one, but the label has
        // already changed and still tells the state.
        if (SpriteLibrary::Has(icon)) button->SetIcon(SpriteLibrary::Get(icon));
    };
    show(m_vibrationBtn.get(), "VIBRATION", datas->isVibrationActive(), m_vibrationON, m_vibrationOFF);
    show(m_soundBtn.get(), "SOUND", datas->isSoundActive(), m_soundON, m_soundOFF);
}

void SettingsPopup::RefreshFlag() {
    const GameServices& services = GameServices::Current();
    engine::ui::Image* flag = m_flagIcon.get();
    // All checks come before the first write, so when something is missing the icon keeps its
    // earlier look, which after Build is a dim tint.
    if (flag == nullptr || services.assets == nullptr || services.datas == nullptr) return;
    const std::string sprite = PlayerFlag::Sprite(*services.assets, services.datas->selectedNationIndex());
    if (!SpriteLibrary::Has(sprite)) return;
    flag->sprite = SpriteLibrary::Get(sprite);
    // White leaves the sprite's own colours unchanged; the dim tint from Build would darken the
    // flag.
    flag->color = glm::vec4(1.0f);
    flag->preserveAspect = true;
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;
using UiLook::ButtonRole;
using UiLook::TextStyle;

constexpr glm::vec2 kWindowSize{1100.0f, 720.0f};
constexpr int kNameLimit = 12;

/// A name field on the name button's face: the new skin sets it in an inset box, the old one writes it plain.
engine::ui::InputField& NameField(PushButton& button, const std::string& name, bool boxed) {
    // Counts on the button having a child named "Face" under its animation transform; the result
    // is used without a null check.
    Object& face = *button.m_animationTransform->Find("Face");
    Object& holder = UiBuilder::Stretched(face, name, 14.0f);
    if (boxed) {
        auto& box = holder.AddComponent<engine::ui::Image>();
        box.color = Palette::kPanelInset;
        box.cornerRadius = UiLook::kCornerRadius - 10.0f;
        // Touches go to the button under it, which starts the edit.
        box.raycastTarget = false;
    }
    auto& field = holder.AddComponent<engine::ui::InputField>();
    field.characterLimit = kNameLimit;
    field.textComponent = UiBuilder::Label(holder, "Text", "", TextStyle::Heading);
    return field;
}

/// A switch: its icon and its label ("SOUND : ON") follow the setting.
PushButton& Switch(Object& window, const std::string& name, const std::string& what, std::string_view icon, float x) {
    // The callers pass x = -260 and 260: 520 apart with a width of 500, which leaves a gap of 20
    // between the switches.
    PushButton& button = UiBuilder::Button(window, name, what, ButtonRole::Secondary, {0.5f, 0.0f}, {x, 120.0f},
                                           {500.0f, 150.0f});
    UiBuilder::ButtonIcon(button, icon);
    // One line, shrunk to fit: the state reads at the end of it.
    button.m_texts.front()->wrap = false;
    return button;
}

}  // namespace

SettingsPopup& SettingsPopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "SettingsPopup");
    root.SetActive(false);
    Object& window = UiBuilder::PopupFrame(root, "SETTINGS", kWindowSize);
    auto& popup = root.AddComponent<SettingsPopup>();
    popup.m_closeButton = UiBuilder::CloseButton(window);

    UiBuilder::Label(window, "NameCaption", "YOUR NAME AND FLAG", TextStyle::Caption, {0.5f, 1.0f}, {0.0f, -170.0f},
                     {kWindowSize.x - 160.0f, 50.0f});
    // Taking x as the middle, this button spans -450 to 210 and the flag button 230 to 450: a gap
    // of 20, and a row centred in the window.
    PushButton& name = UiBuilder::Button(window, "NameButton", "", ButtonRole::Secondary, {0.5f, 1.0f},
                                         {-120.0f, -240.0f}, {660.0f, 150.0f});
    popup.m_inputNameBtn = name;
    // Both fields lie on the same face, one over the other, so just one of them may be active at a
    // time; OnShow sees to that.
    popup.m_inputNameFieldOld = NameField(name, "NameFieldOld", false);
    popup.m_inputNameFieldNew = NameField(name, "NameFieldNew", true);
    popup.m_nameColorOnEdit = Palette::kCoin;
    PushButton& flag = UiBuilder::Button(window, "FlagButton", "", ButtonRole::Secondary, {0.5f, 1.0f},
                                         {340.0f, -240.0f}, {220.0f, 150.0f});
    Object& face = *flag.m_animationTransform->Find("Face");
    popup.m_flagIcon = UiBuilder::Icon(face, "Flag", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 100.0f}, Palette::kTextDim);
    popup.m_flagChoiceBtn = flag;

    popup.m_vibrationBtn = Switch(window, "VibrationButton", "VIBRATION", IconPainter::kVibrationOn, -260.0f);
    // RefreshSwitches looks up the icons by these names. The switch is built with its "on" icon
    // whatever the setting, and OnShow corrects it.
    popup.m_vibrationON = IconPainter::kVibrationOn;
    popup.m_vibrationOFF = IconPainter::kVibrationOff;
    popup.m_soundBtn = Switch(window, "SoundButton", "SOUND", IconPainter::kSoundOn, 260.0f);
    popup.m_soundON = IconPainter::kSoundOn;
    popup.m_soundOFF = IconPainter::kSoundOff;

    // Left empty here; Awake writes the app version into it.
    popup.m_versionText = UiBuilder::Label(window, "Version", "", TextStyle::Caption, {0.0f, 0.0f},
                                           {UiLook::kMargin, UiLook::kSpacing}, {300.0f, 60.0f});
    popup.m_versionText->alignment = engine::TextAlign::Left;
    return popup;
}

}  // namespace Tarvo
