/*
 * Without a catalogue entry the placeholder stays for a later announcement; otherwise the mud is
 * created from its transform before it is destroyed.
 */
#include "World/Obstacles/MudElement.h"

#include "Core/Enviro.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tarvo {

void MudElement::SetupElement() {
    const Enviro* entry = enviro();
    if (entry == nullptr) return;
    engine::Transform& t = transform();
    scene().Instantiate(entry->mudGO, t.position(), t.rotation(), object().parent());
    object().Destroy();
}

}  // namespace Tarvo
