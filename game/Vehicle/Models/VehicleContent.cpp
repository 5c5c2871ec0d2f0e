// VehicleContent: the one call that registers all car content, paints first (the models take their materials).
#include "Vehicle/Models/VehicleContent.h"

namespace Tarvo {

void RegisterVehicleContent() {
    RegisterBodyPaints();
    RegisterCarModels();
    RegisterWheelModels();
    RegisterFlagModels();
    RegisterTrailEffects();
    RegisterVehicleEffects();
}

}  // namespace Tarvo
