#include "UI/Panels/BonusCardsPanel.h"

#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"

namespace Tarvo {

void BonusCardsPanel::OnBackButtonPressed() {
    AUIManager* manager = UIManager.get();
    if (MainSceneManager* scene = manager ? manager->sceneManager.get() : nullptr) scene->ToMenuWithNextLevel();
}

}  // namespace Tarvo
