// RewardBursts: the particle definitions of the reward popups: sparkles as a popup opens, confetti on a claim.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"

namespace Tarvo::RewardBursts {

// Canvas particles (metres drawn at 100 canvas units), none playing until asked.

/// A short ring of soft sparks in `color` around a reward as its popup opens.
engine::ParticleSystemDef Sparkles(glm::vec4 color);
/// A round burst of sparks of `size` metres in `color`, fading as they fly, for an unlock or a full gauge.
engine::ParticleSystemDef Starburst(glm::vec4 color, float size, float rate, float radius);
/// A shower of confetti in the look's reward colours thrown up and falling, for a claim.
engine::ParticleSystemDef Confetti();

}  // namespace Tarvo::RewardBursts
