// UnlockableContentScriptable: the model and material views of an item's asset.
#include "Core/UnlockableContentScriptable.h"

#include "Core/GameDatas.h"
#include "engine/core/Templates.h"
#include "engine/render/MaterialLibrary.h"

namespace Tarvo {

// A body takes the model of the selected car, so the call repeats on that car's entry. The
// recursion ends there because an entry of kind CAR skips this branch.
std::string UnlockableContentScriptable::contentToLoadGO(const GameDatas& datas) const {
    if (contentType == UnlockableContentType::BODY) {
        const UnlockableContentScriptable* car =
            datas.GetCurrentUnlockableContent(UnlockableContentType::CAR);
        return car != nullptr ? car->contentToLoadGO(datas) : std::string{};
    }
    // An unregistered name becomes an empty string, the same answer as a body without a car.
    return engine::Templates::Has(contentToLoad) ? contentToLoad : std::string{};
}

std::shared_ptr<engine::Material> UnlockableContentScriptable::contentToLoadMat() const {
    return engine::MaterialLibrary::Find(contentToLoad);
}

}  // namespace Tarvo
