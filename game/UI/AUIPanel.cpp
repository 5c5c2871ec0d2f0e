/*
 * Sends the back button to the manager as an unforced Back, so OnBackAction can still refuse.
 */
#include "UI/AUIPanel.h"

#include "UI/AUIManager.h"
#include "UI/PushButton.h"

namespace Tarvo {

void AUIPanel::OnBackButtonPressed() {
    if (AUIManager* manager = UIManager.get()) manager->Back(false);
}

void AUIPanel::Awake() {
    if (PushButton* back = m_backButton.get()) m_backClick = back->onClick.Join([this] { OnBackButtonPressed(); });
}

}  // namespace Tarvo
