// RockySea: grey cliffs over a deep blue sea, sea rocks with spray, lighthouses and buoys.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

PropDef SeaRock() {
    return {"Rock_Sea",
            {Ball({0, 1.1f, 0}, 1.4f, Hex(0x7D8590), 61, 0.3f, {1.0f, 1.1f, 0.9f}),
             Ball({1.1f, 0.5f, -0.4f}, 0.8f, Hex(0x646C77), 62, 0.3f),
             Ball({-0.3f, 2.2f, -0.2f}, 0.6f, Hex(0xF2F6F8), 63, 0.2f, {1.4f, 0.4f, 1.2f})}};
}

// Every section starts where the one below ends: 1.6, 3.2, 4.8, 6.2, 6.35, 7.05, with the roof's
// tip at 7.65. The tower's radii meet too, as 0.95, 0.8 and 0.65 end one section and begin the
// next. Eight sides throughout keep the edges in line, which is why the cone overrides its default
// of 7. Changing one height means shifting everything above it.
PropDef Lighthouse() {
    const glm::vec4 red = Hex(0xD8343A), white = Hex(0xF5F5F2);
    return {"Lighthouse",
            {Column({0, 0, 0}, 1.1f, 0.95f, 1.6f, white, 8), Column({0, 1.6f, 0}, 0.95f, 0.8f, 1.6f, red, 8),
             Column({0, 3.2f, 0}, 0.8f, 0.65f, 1.6f, white, 8), Column({0, 4.8f, 0}, 0.65f, 0.55f, 1.4f, red, 8),
             Column({0, 6.2f, 0}, 0.85f, 0.85f, 0.15f, Hex(0x2F3338), 8),
             With(Column({0, 6.35f, 0}, 0.45f, 0.45f, 0.7f, Hex(0xFFE27A), 8), PropFinish::Glow),
             Cone({0, 7.05f, 0}, 0.6f, 0.6f, red, 8)}};
}

// The mast starts at 0.9, inside the float whose top is at 1.06, and ends at 2.4 within the lamp.
// The white belt's corners, at radius 0.75, clear the float's widest possible corner, 0.7 * 1.05 =
// 0.735.
PropDef Buoy() {
    return {"Buoy",
            {Ball({0, 0.5f, 0}, 0.7f, Hex(0xE8452F), 64, 0.05f, {1.0f, 0.8f, 1.0f}),
             Column({0, 0.9f, 0}, 0.08f, 0.08f, 1.5f, Hex(0x3A3F45), 4),
             With(Ball({0, 2.45f, 0}, 0.2f, Hex(0xFFE27A), 65, 0.0f), PropFinish::Glow),
             Column({0, 0.4f, 0}, 0.75f, 0.75f, 0.18f, Hex(0xF5F5F2), 8)}};
}

}  // namespace

EnviroLook RockySea() {
    EnviroLook look;
    look.type = EnviroType::RockySea;
    look.name = "RockySea";
    look.sky = {.top = Hex(0x4F7FB3), .horizon = Hex(0xCFDCE8), .fogStart = 50.0f, .fogEnd = 190.0f,
                .sunColor = {0.95f, 0.96f, 1.0f}, .sunIntensity = 0.7f,
                .ambientSky = {0.55f, 0.62f, 0.72f}, .ambientGround = {0.32f, 0.35f, 0.40f}};
    look.ground = GroundTones(Hex(0x9AA0A6), Hex(0x7C8289), Hex(0xB0B5BA), Hex(0x5F666E), Hex(0x3F454D));
    look.water = Hex(0x1F5FA8, 0.75f);
    look.rock = Hex(0x7D8590);
    look.mud = Hex(0x4D545C);
    look.decoration = {SeaRock(), Lighthouse(), Buoy()};
    // The two far layers carry a blue band and the nearest carries the props, with Rock_Sea in
    // three of the four places.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = -5.0f, .amplitude = 25.0f, .wavelength = 140.0f,
         .sharpness = 0.7f, .seed = 61, .low = Hex(0x8FA0B3), .high = Hex(0xAAB8C6),
         .band = Hex(0x1D5C9E), .bandTop = -32.0f},
        {.distance = 230.0f, .speed = 0.10f, .crest = -8.0f, .amplitude = 20.0f, .wavelength = 80.0f,
         .sharpness = 0.85f, .seed = 62, .low = Hex(0x6E7883), .high = Hex(0x8C96A0),
         .band = Hex(0x2468AE), .bandTop = -34.0f},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 8.0f, .wavelength = 60.0f,
         .sharpness = 0.6f, .seed = 63, .low = Hex(0x59626C), .high = Hex(0x737C86),
         .props = {"Rock_Sea", "Lighthouse", "Rock_Sea", "Rock_Sea"}, .propSpacing = 18.0f, .propScale = 2.6f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
