/*
 * Fills the scene list once, on first use, through RegisterCoreScenes; it never changes
 * afterwards, so the pointers FindScene returns into it stay valid.
 */
#include "SandboxScenes.h"

namespace sandbox {

void RegisterCoreScenes(std::vector<SceneInfo>& out);

const std::vector<SceneInfo>& Scenes() {
    static const std::vector<SceneInfo> scenes = [] {
        std::vector<SceneInfo> out;
        RegisterCoreScenes(out);
        return out;
    }();
    return scenes;
}

const SceneInfo* FindScene(std::string_view name) {
    for (const SceneInfo& s : Scenes()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace sandbox
