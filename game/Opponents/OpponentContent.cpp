/*
 * Reads the tuning, then registers the car and name-tag templates; a failed read leaves the map
 * empty, so registration still goes ahead on defaults.
 */
#include "Opponents/OpponentContent.h"

#include "Opponents/FakeId.h"
#include "Opponents/OpponentCarTemplate.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Tarvo {

ContentResult RegisterOpponentContent() {
    OpponentTunings tunings;
    const ContentResult read = OpponentTuningFile::Read(engine::Content::Folder(), tunings);
    if (!read.ok()) engine::Log::Debug(read.error);
    OpponentCarTemplate::Register(tunings);
    FakeId::RegisterTemplate();
    return read;
}

}  // namespace Tarvo
