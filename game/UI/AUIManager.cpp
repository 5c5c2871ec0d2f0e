/*
 * Finds views by their runtime class and shows them by switching their objects on and off. Awake
 * fills the type maps and hides the listed panels and popups. Panels are switched directly, with
 * m_previousPanels as a stack of classes to return to. Popups instead announce their own
 * activation and deactivation through class-wide events, and the two handlers keep m_activePopup
 * in step with them.
 */
#include "UI/AUIManager.h"

#include "Core/MainSceneManager.h"
#include "UI/ViewTypeName.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tarvo {

namespace {

std::string ClassNameOf(const engine::Component* view) {
    return view ? std::string(ShortTypeName(FullTypeName(typeid(*view)))) : std::string();
}

}  // namespace

void AUIManager::Awake() {
    for (const auto& ref : m_panels) {
        if (AUIPanel* panel = ref.get()) RegisterPanel(*panel);
    }
    for (const auto& ref : m_popups) {
        if (AUIPopup* popup = ref.get()) {
            // Keyed by the object's most derived class, so a lookup by a base class does not find
            // it; a later entry of the same class replaces an earlier one.
            m_popupMap[typeid(*popup)] = popup;
            popup->UIManager = this;
            // Done before the Listen calls below, so closings raised by this initial hiding do not
            // reach this manager's handler.
            popup->object().SetActive(false);
        }
    }
    for (const auto& ref : m_topCanvases) {
        if (AUITopCanvas* top = ref.get()) {
            m_topCanvasMap[typeid(*top)] = top;
            top->UIManager = this;
        }
    }
    Listen(AUIPopup::onPopupOpened, [this](AUIPopup& popup) { OnPopupOpened(popup); });
    Listen(AUIPopup::onPopupClosed, [this](AUIPopup& popup) { OnPopupClosed(popup); });
}

void AUIManager::RegisterPanel(AUIPanel& panel) {
    m_panelMap[typeid(panel)] = &panel;
    panel.UIManager = this;
    panel.object().SetActive(false);
}

void AUIManager::Missing(std::string_view kind, std::type_index type) const {
    engine::Log::Error(FullTypeName(typeid(*this)), " - Do not have ", kind, " [", FullTypeName(type.name()), "].");
}

AUIPanel* AUIManager::Panel(std::type_index type) const {
    const auto it = m_panelMap.find(type);
    if (it != m_panelMap.end() && it->second) return it->second.get();
    Missing("panel", type);
    return nullptr;
}

AUIPopup* AUIManager::Popup(std::type_index type) const {
    const auto it = m_popupMap.find(type);
    if (it != m_popupMap.end() && it->second) return it->second.get();
    Missing("popup", type);
    return nullptr;
}

AUITopCanvas* AUIManager::TopCanvas(std::type_index type) const {
    const auto it = m_topCanvasMap.find(type);
    if (it != m_topCanvasMap.end() && it->second) return it->second.get();
    Missing("topCanvas", type);
    return nullptr;
}

AUIPanel* AUIManager::OpenPanel(std::type_index type, bool pushHistory, bool additive) {
    AUIPanel* panel = Panel(type);
    if (panel == nullptr) return nullptr;
    AUIPanel* current = m_currentPanel.get();
    // Reopening the current panel neither hides it nor adds it to the history.
    if (current != nullptr && current != panel) {
        // No caller opens a panel additively; the flag keeps the current one showing beneath.
        if (!additive) current->object().SetActive(false);
        // Stores the class, which is looked up again on return. Opening A, then B, leaves [A];
        // going back shows A and leaves the history empty.
        if (pushHistory) m_previousPanels.emplace_back(typeid(*current));
    }
    if (!m_rootPanel) m_rootPanel = panel;
    // Set before activation, so the panel's OnShow already sees itself as current.
    m_currentPanel = panel;
    panel->object().SetActive(true);
    return panel;
}

void AUIManager::SetCurrentPanelAsRoot() {
    m_previousPanels.clear();
    m_rootPanel = m_currentPanel;
}

AUIPopup* AUIManager::OpenPopup(std::type_index type) {
    AUIPopup* popup = Popup(type);
    if (popup != nullptr && !popup->object().activeSelf()) popup->object().SetActive(true);
    return popup;
}

void AUIManager::ClosePopup(std::type_index type) {
    AUIPopup* popup = Popup(type);
    if (popup == nullptr) return;
    if (popup->object().activeSelf()) popup->Close();
    // Also covers a popup whose own Close keeps it active for a hide animation: it stops counting
    // as the active one at once.
    if (m_activePopup == popup) m_activePopup.Reset();
}

void AUIManager::CloseActivePopup(bool force) {
    AUIPopup* popup = m_activePopup.get();
    if (popup == nullptr || !(force || popup->IsClosable())) return;
    popup->Close();
    m_activePopup.Reset();
}

AUITopCanvas* AUIManager::SetTopCanvasVisible(std::type_index type, bool visible) {
    AUITopCanvas* top = TopCanvas(type);
    if (top != nullptr) top->SetVisible(visible);
    return top;
}

void AUIManager::OpenProcessingPopup(std::string_view /*text*/) { m_processingPopup = true; }
void AUIManager::CloseProcessingPopup() { m_processingPopup = false; }

void AUIManager::Back(bool force) {
    if (m_processingPopup) return;
    if (m_activePopup) {
        // An open popup takes the back action even when it refuses to close, so the panel beneath
        // stays put.
        CloseActivePopup(false);
        return;
    }
    AUIPanel* current = m_currentPanel.get();
    if (current == nullptr) return;
    // OnBackAction is asked even when forced; force only overrules a refusal.
    if (!current->OnBackAction() && !force) return;
    if (m_previousPanels.empty()) {
        OnLeaveRootPanel();
    } else {
        OnBackPreviousPanel();
    }
}

void AUIManager::OnLeaveRootPanel() {
    if (MainSceneManager* controller = sceneManager.get()) controller->OnQuit();
}

void AUIManager::OnBackPreviousPanel() {
    if (AUIPanel* current = m_currentPanel.get()) current->object().SetActive(false);
    const std::type_index previous = m_previousPanels.back();
    m_previousPanels.pop_back();
    AUIPanel* panel = Panel(previous);
    m_currentPanel = panel;
    if (panel != nullptr) panel->object().SetActive(true);
}

void AUIManager::OnPopupOpened(AUIPopup& popup) {
    // The events are shared by all popups, so those registered with another manager are skipped.
    if (popup.UIManager != this) return;
    AUIPopup* before = m_activePopup.get();
    // Replaced before the old popup closes, so the closing event of the old one finds a different
    // active popup and leaves the new one in place.
    m_activePopup = popup;
    if (before != nullptr && before != &popup) before->Close();
}

void AUIManager::OnPopupClosed(AUIPopup& popup) {
    if (popup.UIManager != this) return;
    if (m_activePopup == &popup) m_activePopup.Reset();
    if (popup.object().activeSelf()) popup.object().SetActive(false);
    // Brings the current panel back if its object was switched off by the time the popup closed.
    if (AUIPanel* current = m_currentPanel.get(); current && !current->object().activeSelf()) {
        current->object().SetActive(true);
    }
}

std::string AUIManager::CurrentPanelName() const { return ClassNameOf(m_currentPanel.get()); }
std::string AUIManager::ActivePopupName() const { return ClassNameOf(m_activePopup.get()); }

AUITopCanvas* AUIManager::FindTopCanvas(std::string_view className) const {
    for (const auto& [type, top] : m_topCanvasMap) {
        if (top && ShortTypeName(FullTypeName(type.name())) == className) return top.get();
    }
    return nullptr;
}

}  // namespace Tarvo
