/*
 * Returns the text of the TARVO_VERSION macro as a new string.
 */
#include "engine/platform/AppInfo.h"

namespace engine {

std::string AppInfo::Version() { return TARVO_VERSION; }

}  // namespace engine
