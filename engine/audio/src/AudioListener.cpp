/*
 * The listener enabled last becomes the scene's ear; disabling it hands hearing back to the one
 * before.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Of(scene()).AddListener(*this); }

void AudioListener::OnDisable() { AudioSystem::Of(scene()).RemoveListener(*this); }

}  // namespace engine
