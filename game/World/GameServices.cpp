/*
 * Builds the shared services on first use and keeps them.
 */
#include "World/GameServices.h"

namespace Tarvo {

GameServices& GameServices::Current() {
    static GameServices services;
    return services;
}

}  // namespace Tarvo
