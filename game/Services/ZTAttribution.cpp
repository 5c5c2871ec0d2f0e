/*
 * Writes an attribution token to the debug log, nothing more.
 */
#include "Services/ZTAttribution.h"

#include "engine/core/Log.h"

namespace Tarvo {

void ZTAttribution::TrackEvent(std::string_view token) { engine::Log::Debug("Attribution event: ", token); }

}  // namespace Tarvo
