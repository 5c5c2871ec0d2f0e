/*
 * Assembles the main scene's UI under one root: three canvases stacked by draw order, the views on
 * them, and the manager whose lists refer to those views. Views come from their own Build, on an
 * object from ViewObject where Build asks for one, while LeaveGamePopup is put together here with
 * AddPopup. The manager sits on an inactive object until its lists are full, so the order inside
 * MainSceneUI::Build matters. The garage and the shop are handed the same car preview.
 */
#include "UI/MainSceneUI.h"

#include <string>

#include "Core/GameAssets.h"
#include "UI/CarPreview.h"
#include "UI/MainSceneUIManager.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/OptionsTopCanvas.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Panels/TournamentPanel.h"
#include "UI/Panels/TournamentStartPanel.h"
#include "UI/Panels/WinPanel.h"
#include "UI/Popups/DailyItemUnlockPopup.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/LeaveGamePopup.h"
#include "UI/Popups/LosePopup.h"
#include "UI/Popups/NoInternetPopup.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/Popups/UnlockGaragePopup.h"
#include "UI/Popups/UnlockTournamentPopup.h"
#include "UI/Popups/WinPopup.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "UI/ViewTypeName.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace Tarvo {

namespace {

using engine::Object;
using UiLook::ButtonRole;

/// Popups draw above panels, and the overlays above both, so a reward popup's coins count in view; the screen
/// fade covers everything.
constexpr int kPanelsOrder = 10;
// Steps of ten leave gaps: a canvas at 15 would draw between the panels and the popups.
constexpr int kPopupsOrder = 20;
constexpr int kTopCanvasOrder = 30;

// Names the object after the type T and switches it off before any component is added, so the view
// stays asleep while its fields are still being filled. Adding the component is left to whoever
// takes the object.
template <class T>
Object& ViewObject(Object& parent) {
    Object& o = UiBuilder::Stretched(parent, std::string(ShortTypeName(FullTypeName(typeid(T)))));
    o.SetActive(false);
    return o;
}

// Makes the object, the titled frame, the component and the close button, then lists the popup
// with the manager. The caller gets the popup back to add what is its own, such as further
// buttons.
template <class T>
T& AddPopup(MainSceneUIManager& manager, Object& canvas, const std::string& title) {
    Object& o = ViewObject<T>(canvas);
    Object& window = UiBuilder::PopupFrame(o, title);
    auto& popup = o.AddComponent<T>();
    PushButton& close = UiBuilder::CloseButton(window);
    // Decided at compile time, so T needs m_closeButton only if it derives from AClosablePopup.
    // For another T the click is tied to Close here; the lambda holds the popup by reference, so
    // the button must not outlive it.
    if constexpr (std::is_base_of_v<AClosablePopup, T>) {
        popup.m_closeButton = close;
    } else {
        close.Listen(close.onClick, [&popup] { popup.Close(); });
    }
    manager.m_popups.emplace_back(popup);
    return popup;
}

/// The catalogue's nations; none in a scene without content.
const std::vector<NationInfo>& Nations() {
    // Static because a reference is returned: an empty local would be gone by the time the caller
    // reads it.
    static const std::vector<NationInfo> none;
    const GameAssets* assets = GameServices::Current().assets;
    return assets != nullptr ? assets->listNationInfos : none;
}

// The garage and the shop are added by MainSceneUI::Build instead, which needs both references to
// give them the car preview.
void AddPanels(MainSceneUIManager& manager, Object& canvas) {
    manager.m_panels.emplace_back(MainPanel::Build(canvas));
    manager.m_panels.emplace_back(GamePanel::Build(ViewObject<GamePanel>(canvas)));
    manager.m_panels.emplace_back(WinPanel::Build(canvas));
    manager.m_panels.emplace_back(BonusCardsPanel::Build(ViewObject<BonusCardsPanel>(canvas)));
    manager.m_panels.emplace_back(TournamentPanel::Build(canvas, Nations()));
    manager.m_panels.emplace_back(TournamentStartPanel::Build(canvas));
    manager.m_panels.emplace_back(LeaderboardPanel::Build(canvas));
}

void AddPopups(MainSceneUIManager& manager, Object& canvas) {
    manager.m_popups.emplace_back(WinPopup::Build(canvas));
    manager.m_popups.emplace_back(LosePopup::Build(canvas));
    manager.m_popups.emplace_back(ItemUnlockPopup::Build(canvas));
    manager.m_popups.emplace_back(DailyItemUnlockPopup::Build(canvas));
    manager.m_popups.emplace_back(FreeTokenClaimPopup::Build(canvas));
    manager.m_popups.emplace_back(WouldYouRatherPopup::Build(canvas));
    manager.m_popups.emplace_back(UnlockTournamentPopup::Build(canvas));
    manager.m_popups.emplace_back(UnlockGaragePopup::Build(canvas));
    manager.m_popups.emplace_back(SettingsPopup::Build(canvas));
    manager.m_popups.emplace_back(SelectFlagPopup::Build(canvas, Nations()));
    manager.m_popups.emplace_back(RatingPopup::Build(canvas));
    auto& leave = AddPopup<LeaveGamePopup>(manager, canvas, "LEAVE THE GAME?");
    // The name must match the one PopupFrame gives its frame, since the result is dereferenced
    // straight away.
    Object& window = *leave.object().FindDeep("Window");
    // The two buttons mirror each other: x offsets of -260 and 260 from the same anchor put them
    // 520 units apart at one height.
    leave.m_acceptButton = UiBuilder::Button(window, "AcceptButton", "LEAVE", ButtonRole::Secondary, {0.5f, 0.0f},
                                             {-260.0f, 80.0f});
    leave.m_declineButton =
        UiBuilder::Button(window, "DeclineButton", "STAY", ButtonRole::Main, {0.5f, 0.0f}, {260.0f, 80.0f});
    manager.m_popups.emplace_back(NoInternetPopup::Build(canvas));
}

}  // namespace

MainSceneUIManager& MainSceneUI::Build(Object& root) {
    engine::Scene& scene = root.scene();
    Object& panels = UiBuilder::Canvas(scene, "PanelsCanvas", kPanelsOrder, &root);
    Object& popups = UiBuilder::Canvas(scene, "PopupsCanvas", kPopupsOrder, &root);
    Object& tops = UiBuilder::Canvas(scene, "TopCanvases", kTopCanvasOrder, &root);
    // Asleep until every view is listed: it registers them when it wakes.
    Object& holder = scene.CreateObject("UIManager", &root);
    holder.SetActive(false);
    auto& manager = holder.AddComponent<MainSceneUIManager>();
    manager.canvas = panels.GetComponent<engine::ui::Canvas>();
    AddPanels(manager, panels);
    GaragePanel& garage = GaragePanel::Build(panels);
    manager.m_panels.emplace_back(garage);
    ShopPanel& shop = ShopPanel::Build(panels);
    manager.m_panels.emplace_back(shop);
    // Over the panels, so the garage and the shop show it in their frame.
    CarPreview& preview = CarPreview::Build(root, panels);
    // One preview serves both panels, so neither can count on finding it as it left it.
    garage.m_carPreview = preview;
    shop.m_carPreview = preview;
    AddPopups(manager, popups);
    manager.m_topCanvases.emplace_back(MoneyTopCanvas::Build(tops));
    manager.m_topCanvases.emplace_back(OptionsTopCanvas::Build(tops));
    // Has to come after the last view is listed and the previews are set, because the manager
    // wakes here and works from its lists as they stand.
    holder.SetActive(true);
    return manager;
}

}  // namespace Tarvo
