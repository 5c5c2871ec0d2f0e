// IconRecipe: what an item's picture shows: which of its models, and how it is posed.
#pragma once

#include <string>

namespace Tarvo {

struct IconRecipe {
    enum class Subject {
        Car,        // `model` standing on its `wheel`s, three-quarter view
        Paint,      // the car `car` (on `wheel`s) painted with the material `model`
        Wheel,      // the wheel model `model`, from the side
        Flag,       // the flag model `model` on its pole
        FlagCloth,  // the cloth of the flag model `model`, flat: a nation's flag
        Trail,      // the trail effect `model` drawn along a swoosh
    };
    Subject subject = Subject::Car;
    /// A template, or a material for a paint.
    std::string model{};
    std::string car{};
    std::string wheel{};

    bool operator==(const IconRecipe&) const = default;
};

}  // namespace Tarvo
