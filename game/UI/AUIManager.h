// AUIManager: one per scene; opens its panels, popups and top canvases by class, and keeps the back history.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "UI/AUIPanel.h"
#include "UI/AUIPopup.h"
#include "UI/AUITopCanvas.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
}

namespace Tarvo {

class MainSceneManager;

/// Views are never created at run time: the authored lists hold the scene's one instance of each class, and
/// opening or closing a view activates or deactivates its object. Asking for a class the scene does not hold is a
/// fault of the scene's build: it logs "<manager type> - Do not have panel [<type>]." (or popup, topCanvas) and
/// the call returns nullptr.
class AUIManager : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<AUIPanel>> m_panels;
    std::vector<engine::Ref<AUIPopup>> m_popups;
    std::vector<engine::Ref<AUITopCanvas>> m_topCanvases;
    engine::Ref<engine::ui::Canvas> canvas;
    /// The scene's controller: asked to quit when the player goes back from the root.
    engine::Ref<MainSceneManager> sceneManager;

    /// Deactivates the current panel (pushing its class on the history when `pushHistory`), activates T's panel
    /// and makes it current. The first panel opened becomes the root.
    template <class T>
    T* OpenPanel(bool pushHistory = true, bool additive = false) {
        return static_cast<T*>(OpenPanel(typeid(T), pushHistory, additive));
    }
    /// Clears the back history; the current panel becomes the root.
    void SetCurrentPanelAsRoot();
    template <class T>
    T* GetPanel() const {
        return static_cast<T*>(Panel(typeid(T)));
    }
    /// Activates T's popup; the popup that was open before closes.
    template <class T>
    T* OpenPopup() {
        return static_cast<T*>(OpenPopup(typeid(T)));
    }
    template <class T>
    T* GetPopup() const {
        return static_cast<T*>(Popup(typeid(T)));
    }
    template <class T>
    void ClosePopup() {
        ClosePopup(typeid(T));
    }
    /// Closes the open popup when `force` or when it is closable.
    void CloseActivePopup(bool force);
    template <class T>
    T* ShowTopCanvas() {
        return static_cast<T*>(SetTopCanvasVisible(typeid(T), true));
    }
    template <class T>
    T* GetTopCanvas() const {
        return static_cast<T*>(TopCanvas(typeid(T)));
    }
    template <class T>
    void HideTopCanvas() {
        SetTopCanvasVisible(typeid(T), false);
    }
    /// Hooks around every rewarded video; they change nothing on screen but make Back wait.
    void OpenProcessingPopup(std::string_view text);
    void CloseProcessingPopup();
    bool processingPopupShowing() const { return m_processingPopup; }
    /// Closes a closable popup if one is open; otherwise leaves the current panel when it allows it (or `force`):
    /// back to the previous panel, or out of the root.
    void Back(bool force);

    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    const std::vector<std::type_index>& previousPanels() const { return m_previousPanels; }

    // By class name without namespaces ("MainPanel"), for scripts and tools; empty when there is none.
    std::string CurrentPanelName() const;
    std::string ActivePopupName() const;
    /// The overlay of that class, or nullptr.
    AUITopCanvas* FindTopCanvas(std::string_view className) const;

    AUIPanel* OpenPanel(std::type_index type, bool pushHistory, bool additive);
    AUIPanel* Panel(std::type_index type) const;
    AUIPopup* OpenPopup(std::type_index type);
    AUIPopup* Popup(std::type_index type) const;
    void ClosePopup(std::type_index type);
    AUITopCanvas* TopCanvas(std::type_index type) const;
    AUITopCanvas* SetTopCanvasVisible(std::type_index type, bool visible);

    /// Lists `panel` as its class's one instance (the authored list is registered this way when the manager
    /// wakes).
    void RegisterPanel(AUIPanel& panel);

protected:
    void Awake() override;
    /// Going back from the root with an empty history: asks the scene to quit.
    virtual void OnLeaveRootPanel();
    void OnBackPreviousPanel();

private:
    void Missing(std::string_view kind, std::type_index type) const;
    void OnPopupOpened(AUIPopup& popup);
    void OnPopupClosed(AUIPopup& popup);

    std::unordered_map<std::type_index, engine::Ref<AUIPanel>> m_panelMap;
    std::unordered_map<std::type_index, engine::Ref<AUIPopup>> m_popupMap;
    std::unordered_map<std::type_index, engine::Ref<AUITopCanvas>> m_topCanvasMap;
    std::vector<std::type_index> m_previousPanels;
    engine::Ref<AUIPanel> m_currentPanel;
    engine::Ref<AUIPanel> m_rootPanel;
    engine::Ref<AUIPopup> m_activePopup;
    bool m_processingPopup = false;
};

}  // namespace Tarvo
