/*
 * Assembles a display car as one object tree: the model and wheels hang from a new root, the flag
 * from the model's mount. Paint and flag go through the model's CarBody, so without one both are
 * left out while the wheels still appear.
 */
#include "Vehicle/CarDisplay.h"

#include "Core/UnlockableContentScriptable.h"
#include "Vehicle/CarBody.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tarvo {

engine::Object& BuildCarDisplay(engine::Scene& scene, const CarDisplayDef& def, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(def.car + " Display", parent);
    engine::Object* model = scene.Instantiate(def.car, &root);
    CarBody* body = model != nullptr ? model->GetComponent<CarBody>() : nullptr;
    if (body != nullptr && !def.paint.empty()) {
        // Init takes a catalogue item, so the bare material name is wrapped in one.
        UnlockableContentScriptable paint;
        paint.contentToLoad = def.paint;
        body->Init(paint);
    }
    if (!def.wheel.empty()) {
        for (const glm::vec2 p : {VehicleLayout::kRearWheel, VehicleLayout::kFrontWheel}) {
            if (engine::Object* wheel = scene.Instantiate(def.wheel, &root)) wheel->transform().SetLocalPosition({p, 0.0f});
        }
    }
    if (body != nullptr && !def.flag.empty()) scene.Instantiate(def.flag, body->flagTransform.get());
    return root;
}

}  // namespace Tarvo
