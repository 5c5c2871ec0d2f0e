// CarBody: painting from body items, and the opponents' grey copy.
#include "Vehicle/CarBody.h"

#include "engine/render/Material.h"
#include "engine/core/Log.h"

namespace Tarvo {

void CarBody::Init(const GameDatas& datas) {
    // With no body item equipped the model keeps the material it came with.
    if (const UnlockableContentScriptable* body = datas.GetCurrentUnlockableContent(UnlockableContentType::BODY)) {
        Init(*body);
    }
}

void CarBody::Init(const UnlockableContentScriptable& content) {
    engine::MeshRenderer* renderer = m_renderer.get();
    if (renderer == nullptr) return;
    auto paint = content.contentToLoadMat();
    if (paint == nullptr) {
        engine::Log::Debug("Unknown material: ", content.contentToLoad);
        return;
    }
    // A renderer with no materials gets one slot, so front() has something to replace.
    if (renderer->materials.empty()) renderer->materials.resize(1);
    renderer->materials.front() = std::move(paint);
}

// Must follow Init: painting afterwards would put a shared, coloured paint back into the first
// slot.
void CarBody::Grey(float saturation) {
    engine::MeshRenderer* renderer = m_renderer.get();
    if (renderer == nullptr) return;
    for (auto& m : renderer->materials) {
        // Empty slots stay empty.
        if (!m) continue;
        auto grey = std::make_shared<engine::Material>(*m);
        grey->SetColor({saturation, saturation, saturation, 1.0f});
        m = std::move(grey);
    }
}

}  // namespace Tarvo
