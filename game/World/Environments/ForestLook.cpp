// Forest: deep greens and brown trunks in dappled light, tall spruces and firs, mushrooms and fallen logs.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

// Stacks four cones on a short trunk, all sized from the width and height given. At height 7.5 the
// trunk is 2.25 long and the first cone starts at 1.5, which hides the trunk's end.
PropDef Conifer(const char* name, glm::vec4 needles, float width, float height) {
    PropDef tree{name, {Column({0, 0, 0}, 0.3f, 0.22f, height * 0.3f, Hex(0x5C3B22))}};
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i);
        // Tiers rise by 0.18 of the height but are 0.32 of it tall, so neighbours overlap without
        // a gap, while widths shrink from 1 to 0.4 of the base. The turn keeps the edges of
        // neighbouring tiers from lining up.
        tree.parts.push_back(Cone({0, height * (0.2f + 0.18f * k), 0}, width * (1.0f - 0.2f * k), height * 0.32f,
                                  needles, 7, {0, 25.0f * k, 0}));
    }
    return tree;
}

PropDef Mushroom() {
    const glm::vec4 spot = Hex(0xFFF6E8);
    // The spots sit close to the surface of the red cap, whose top is at 1.0 + 0.95 × 0.7 = 1.67,
    // so reshaping the cap means moving them. Both stalks end slightly inside their caps.
    return {"Mushroom",
            {Column({0, 0, 0}, 0.3f, 0.24f, 1.1f, Hex(0xEFE6D2), 7), Dome({0, 1.0f, 0}, 0.95f, Hex(0xD7312C), {1.0f, 0.7f, 1.0f}),
             Ball({0.35f, 1.5f, -0.45f}, 0.13f, spot, 71, 0.0f), Ball({-0.4f, 1.45f, -0.35f}, 0.11f, spot, 72, 0.0f),
             Ball({0.0f, 1.68f, -0.1f}, 0.12f, spot, 73, 0.0f),
             Column({0.9f, 0, -0.3f}, 0.12f, 0.1f, 0.5f, Hex(0xEFE6D2), 6),
             Dome({0.9f, 0.45f, -0.3f}, 0.38f, Hex(0xE8A23A), {1.0f, 0.6f, 1.0f})}};
}

PropDef Log() {
    // Rolled by 90 degrees, the 3.2 long column runs from x = 1.6 to -1.6, centred on the origin
    // and resting on the ground at its radius of 0.45. The opposite roll faces the thin pale disc
    // outwards as the cut end.
    return {"Log_Forest",
            {Column({1.6f, 0.45f, 0}, 0.45f, 0.42f, 3.2f, Hex(0x6B4528), 7, {0, 0, 90}),
             Column({1.62f, 0.45f, 0}, 0.4f, 0.4f, 0.05f, Hex(0xC9A26E), 7, {0, 0, -90}),
             Ball({-0.6f, 0.85f, 0.0f}, 0.35f, Hex(0x4E8A2E), 74, 0.2f, {1.0f, 0.5f, 1.0f})}};
}

}  // namespace

EnviroLook Forest() {
    EnviroLook look;
    look.type = EnviroType::Forest;
    look.name = "Forest";
    look.sky = {.top = Hex(0x5B9CC4), .horizon = Hex(0xDCEBCF), .fogStart = 40.0f, .fogEnd = 170.0f,
                .sunColor = {1.0f, 0.95f, 0.78f}, .sunIntensity = 0.8f,
                .ambientSky = {0.46f, 0.56f, 0.50f}, .ambientGround = {0.30f, 0.30f, 0.22f}};
    look.ground = GroundTones(Hex(0x5E8C37), Hex(0x44702A), Hex(0x6E9C44), Hex(0x6A4A2C), Hex(0x3F2C1C));
    // Has to follow the assignment above, which replaces the whole array.
    look.ground[0].cellsV = 8;  // dappled light through the canopy
    look.water = Hex(0x3A7F6A, 0.75f);
    look.rock = Hex(0x6F7266);
    look.mud = Hex(0x4A3520);
    look.decoration = {Conifer("Tree_Spruce", Hex(0x1F5A34), 1.7f, 7.5f), Conifer("Tree_Fir", Hex(0x2F6E4A), 1.3f, 6.0f),
                       Mushroom(), Log()};
    // The nearest row repeats after four props, which puts a mushroom about every 32 m.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = 15.0f, .amplitude = 30.0f, .wavelength = 180.0f,
         .sharpness = 0.2f, .seed = 71, .low = Hex(0x6E9A86), .high = Hex(0x8FB4A0)},
        {.distance = 230.0f, .speed = 0.10f, .crest = -8.0f, .amplitude = 14.0f, .wavelength = 110.0f,
         .sharpness = 0.1f, .seed = 72, .low = Hex(0x3F7550), .high = Hex(0x55895F),
         .props = {"Tree_Fir", "Tree_Spruce"}, .propSpacing = 9.0f, .propScale = 3.5f},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 7.0f, .wavelength = 60.0f,
         .sharpness = 0.0f, .seed = 73, .low = Hex(0x2C5A30), .high = Hex(0x3E6E3A),
         .props = {"Tree_Spruce", "Tree_Fir", "Tree_Spruce", "Mushroom"}, .propSpacing = 8.0f, .propScale = 2.4f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
