/*
 * Registers a template that pairs the orange text with this component, which then places its
 * object from the main camera's transform on each late update, so the banner follows the view
 * without being its child.
 */
#include "World/CheckpointBanner.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {

void CheckpointBanner::RegisterTemplate() {
    engine::Templates::Register("CheckpointText", [](engine::Object& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.text = "CHECKPOINT!";
        text.color = {1.0f, 0.62f, 0.12f, 1.0f};
        root.AddComponent<CheckpointBanner>();
    });
}

void CheckpointBanner::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(scene());
    // Without a main camera the banner keeps its last pose.
    if (camera == nullptr) return;
    const engine::Transform& eye = camera->transform();
    transform().SetPosition(eye.position() + eye.forward() * distance + eye.up() * height);
    transform().SetRotation(eye.rotation());
}

}  // namespace Tarvo
