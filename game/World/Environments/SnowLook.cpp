// Snow: white slopes and ice blue shadows, snowy pines, snowmen and ice blocks under jagged white peaks.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

PropDef SnowPine() {
    const glm::vec4 needles = Hex(0x2F6B4F), snow = Hex(0xF4F8FC);
    return {"Tree_Pine_Snow",
            {Column({0, 0, 0}, 0.25f, 0.2f, 1.2f, Hex(0x6B4A30)), Cone({0, 0.9f, 0}, 1.6f, 2.2f, needles),
             Cone({0, 2.2f, 0}, 1.25f, 1.9f, needles), Cone({0, 3.3f, 0}, 0.9f, 1.7f, needles),
             Cone({0, 2.55f, 0}, 0.75f, 1.1f, snow), Cone({0, 3.9f, 0}, 0.55f, 1.1f, snow)}};
}

// The balls sink into one another: the body ends at 1.5 and the chest begins at 1.17, the chest
// ends at 2.33 and the head begins at 2.13. The nose is a cone laid flat by the 90 degree turn
// about x, with its base 0.35 from the axis, within the head's radius of 0.42. The hat's crown
// starts at 2.92, inside the brim that ends at 2.96, so no gap can open.
PropDef Snowman() {
    const glm::vec4 snow = Hex(0xF7FAFD);
    return {"Snowman",
            {Ball({0, 0.7f, 0}, 0.8f, snow, 31, 0.08f), Ball({0, 1.75f, 0}, 0.58f, snow, 32, 0.08f),
             Ball({0, 2.55f, 0}, 0.42f, snow, 33, 0.08f),
             Cone({0, 2.6f, -0.35f}, 0.09f, 0.5f, Hex(0xF08A24), 5, {-90.0f, 0.0f, 0.0f}),
             Column({0, 2.88f, 0}, 0.36f, 0.36f, 0.08f, Hex(0x2B2B33), 8),
             Column({0, 2.92f, 0}, 0.25f, 0.25f, 0.45f, Hex(0x2B2B33), 8),
             Block({0, 2.2f, -0.2f}, {0.9f, 0.16f, 0.5f}, Hex(0xD8393B))}};
}

// Alpha below 1 goes together with the Glass finish on these cubes. The largest would rest exactly
// on y = 0 if level; its 6 degree tilt sinks the lowest edge by about 0.07.
PropDef IceBlocks() {
    const glm::vec4 ice = Hex(0xA9DDF5, 0.75f), deep = Hex(0x7CC3EC, 0.8f);
    return {"Ice_Block",
            {With(Block({0, 0.7f, 0}, {1.4f, 1.4f, 1.4f}, ice, {0, 20, 6}), PropFinish::Glass),
             With(Block({1.2f, 0.45f, -0.4f}, {0.9f, 0.9f, 0.9f}, deep, {10, -15, -8}), PropFinish::Glass),
             With(Block({0.3f, 1.75f, 0.1f}, {0.7f, 0.7f, 0.7f}, ice, {5, 40, 12}), PropFinish::Glass)}};
}

}  // namespace

EnviroLook Snow() {
    EnviroLook look;
    look.type = EnviroType::Snow;
    look.name = "Snow";
    look.sky = {.top = Hex(0x6FA8DE), .horizon = Hex(0xE8F2FA), .fogStart = 50.0f, .fogEnd = 190.0f,
                .sunColor = {0.98f, 0.98f, 1.0f}, .sunIntensity = 0.7f,
                .ambientSky = {0.62f, 0.68f, 0.80f}, .ambientGround = {0.45f, 0.48f, 0.55f}};
    look.ground = GroundTones(Hex(0xF2F6FA), Hex(0xCFE0EE), Hex(0xD2E4F2), Hex(0x9FC4E0), Hex(0x637F9C));
    look.water = Hex(0x8FD3F0, 0.75f);
    look.rock = Hex(0x8497AB);
    look.mud = Hex(0xB9C9D6);
    look.decoration = {SnowPine(), Snowman(), IceBlocks()};
    // Sharpness falls from 0.95 on the far peaks to 0.1 on the near hills. Tree_Pine_Snow takes
    // two of the three prop places, while Ice_Block serves as decoration and is not in this list.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = 45.0f, .amplitude = 55.0f, .wavelength = 120.0f,
         .sharpness = 0.95f, .seed = 31, .low = Hex(0x9DB6CF), .high = Hex(0xC9D9E8), .cap = Hex(0xFFFFFF),
         .capAbove = 0.2f},
        {.distance = 230.0f, .speed = 0.10f, .crest = 0.0f, .amplitude = 20.0f, .wavelength = 100.0f,
         .sharpness = 0.4f, .seed = 32, .low = Hex(0xBFD5E8), .high = Hex(0xEEF5FB)},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 8.0f, .wavelength = 70.0f,
         .sharpness = 0.1f, .seed = 33, .low = Hex(0xDCE8F3), .high = Hex(0xF7FAFD),
         .props = {"Tree_Pine_Snow", "Tree_Pine_Snow", "Snowman"}, .propSpacing = 12.0f, .propScale = 2.8f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
