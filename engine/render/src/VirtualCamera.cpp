/*
 * Registers enabled virtual cameras and stamps them from one shared counter, so the camera enabled
 * or prioritized last holds the highest number.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

namespace {
std::uint64_t nextSequence = 0;
}

void VirtualCamera::Prioritize() { sequence_ = ++nextSequence; }

CameraState VirtualCamera::state() const { return {transform().position(), transform().rotation(), fieldOfView}; }

void VirtualCamera::OnEnable() {
    // Stamped before Add, so the registry receives it already renumbered.
    Prioritize();
    ComponentRegistry<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() { ComponentRegistry<VirtualCamera>::Remove(this); }

}  // namespace engine
