/*
 * Drives both lists from one flag in opposite senses, so one group goes on as the other goes off;
 * empty references are skipped.
 */
#include "World/Obstacles/IOTrapSwapper.h"

#include "World/EnviroSpawner.h"

namespace Tarvo {

void IOTrapSwapper::Awake() { Swap(EnviroSpawner::IsIOMode()); }

void IOTrapSwapper::Swap(bool ioMode) {
    for (const auto& o : m_iOModeObjects) {
        if (o) o->SetActive(ioMode);
    }
    for (const auto& o : m_singleModeObjects) {
        if (o) o->SetActive(!ioMode);
    }
}

}  // namespace Tarvo
