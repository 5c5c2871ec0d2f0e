// MainSceneUI: builds the main scene's canvas with every view the menus open, and its UI manager.
#pragma once

namespace engine {
class Object;
}

namespace Tarvo {

class MainSceneUIManager;

/// Views are built inactive except the money overlay; the manager registers them when it wakes. A view still
/// to be built by its own screen is a shell: its title and a close or back button.
class MainSceneUI {
public:
    static MainSceneUIManager& Build(engine::Object& root);
};

}  // namespace Tarvo
