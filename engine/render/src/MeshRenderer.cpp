/*
 * Registers the component while it is enabled, so the renderer finds it through ComponentRegistry.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ComponentRegistry.h"

namespace engine {

void MeshRenderer::OnEnable() { ComponentRegistry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { ComponentRegistry<MeshRenderer>::Remove(this); }

}  // namespace engine
