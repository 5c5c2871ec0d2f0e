#include "Opponents/OpponentContent.h"

#include "Opponents/FakeId.h"
#include "Opponents/OpponentCarTemplate.h"

namespace Tarvo {

void RegisterOpponentContent() {
    OpponentCarTemplate::Register();
    FakeId::RegisterTemplate();
}

}  // namespace Tarvo
