#include "SandboxScenes.h"

#include <algorithm>
#include <deque>

namespace sandbox {

namespace {
// A deque keeps the addresses FindScene hands out stable while later files register.
std::deque<SceneInfo>& Registry() {
    static std::deque<SceneInfo> registry;
    return registry;
}
}  // namespace

SceneRegistrar::SceneRegistrar(SceneInfo info) { Registry().push_back(std::move(info)); }

std::vector<SceneInfo> Scenes() {
    std::vector<SceneInfo> out(Registry().begin(), Registry().end());
    std::sort(out.begin(), out.end(), [](const SceneInfo& a, const SceneInfo& b) { return a.name < b.name; });
    return out;
}

const SceneInfo* FindScene(std::string_view name) {
    for (const SceneInfo& s : Registry()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace sandbox
