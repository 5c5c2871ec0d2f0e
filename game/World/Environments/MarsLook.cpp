// Mars: rust and ochre ground under a pale pink sky, red rocks, antennae and a base's domes.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

// The balls reach below y = 0 so that no gap shows under them: the largest has a half-height of
// 1.3 * 0.8 = 1.04 around 0.7, so it starts at -0.34.
PropDef RedRock() {
    return {"Rock_Red",
            {Ball({0, 0.7f, 0}, 1.3f, Hex(0xA8482A), 51, 0.3f, {1.2f, 0.8f, 1.0f}),
             Ball({1.2f, 0.4f, -0.5f}, 0.7f, Hex(0xC25A34), 52, 0.3f), Ball({-1.0f, 0.3f, 0.3f}, 0.5f, Hex(0x8E3C24), 53)}};
}

// Heights stack up: the foot ends at 0.4, the mast at 3.6, and the lamp spans 3.51 to 3.79,
// enclosing the mast's tip. The dish is a dome squashed to 0.315 high. Jitter 0 keeps the lamp
// regular.
PropDef Antenna() {
    const glm::vec4 metal = Hex(0xD9D9DE);
    return {"Antenna",
            {Block({0, 0.2f, 0}, {1.2f, 0.4f, 1.2f}, Hex(0x9A9AA3)), Column({0, 0.4f, 0}, 0.09f, 0.06f, 3.2f, metal, 5),
             Dome({0, 2.6f, -0.2f}, 0.9f, metal, {1.0f, 0.35f, 1.0f}),
             With(Ball({0, 3.65f, 0}, 0.14f, Hex(0xFF4A3A), 54, 0.0f), PropFinish::Glow)}};
}

// The glass stands on the plinth's top at 0.35 and leaves a rim of 2.1 - 1.9 = 0.2. The annex's
// front face is at z = -1.0; the window spans -1.035 to -0.985, so it stands out from the wall
// instead of sharing its plane. Moving the annex means moving the window too.
PropDef DomeBase() {
    return {"Dome_Base",
            {Column({0, 0, 0}, 2.1f, 2.1f, 0.35f, Hex(0xC9C9CF), 10),
             With(Dome({0, 0.35f, 0}, 1.9f, Hex(0xBFE4F2, 0.65f)), PropFinish::Glass),
             Block({1.9f, 0.6f, -0.4f}, {1.2f, 1.2f, 1.2f}, Hex(0xE6E6EA)),
             With(Block({1.9f, 0.75f, -1.01f}, {0.5f, 0.3f, 0.05f}, Hex(0x7FE3FF)), PropFinish::Glow)}};
}

}  // namespace

EnviroLook Mars() {
    EnviroLook look;
    look.type = EnviroType::Mars;
    look.name = "Mars";
    look.sky = {.top = Hex(0xD99A86), .horizon = Hex(0xF7DDCB), .fogStart = 50.0f, .fogEnd = 200.0f,
                .sunColor = {1.0f, 0.90f, 0.80f}, .sunIntensity = 0.75f,
                .ambientSky = {0.62f, 0.50f, 0.46f}, .ambientGround = {0.50f, 0.32f, 0.24f}};
    look.ground = GroundTones(Hex(0xC8693C), Hex(0xA7522D), Hex(0xDB8A5C), Hex(0xC98B45), Hex(0x7A3A22));
    look.water = Hex(0x8FC6C9, 0.6f);
    look.rock = Hex(0xA8482A);
    look.mud = Hex(0x6E3420);
    look.decoration = {RedRock(), Antenna(), DomeBase()};
    // Of these layers, the nearest alone carries props, and Rock_Red fills two of its four places.
    // No cap or band is set, so those fields keep their defaults.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = 10.0f, .amplitude = 28.0f, .wavelength = 220.0f,
         .sharpness = 0.35f, .seed = 51, .low = Hex(0xD89A80), .high = Hex(0xE6B49C)},
        {.distance = 230.0f, .speed = 0.10f, .crest = -10.0f, .amplitude = 14.0f, .wavelength = 140.0f,
         .sharpness = 0.15f, .seed = 52, .low = Hex(0xC77A4E), .high = Hex(0xD9965F)},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 7.0f, .wavelength = 70.0f,
         .sharpness = 0.3f, .seed = 53, .low = Hex(0xA9542F), .high = Hex(0xBF6A3C),
         .props = {"Rock_Red", "Antenna", "Rock_Red", "Dome_Base"}, .propSpacing = 15.0f, .propScale = 2.6f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
