// Lava: black basalt and glowing orange cracks under an ember sky, burnt trees, volcanoes on the horizon.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

// Shared by the basalt cap and the wider crack, so one edit recolours both; the shorter crack and
// the embers set their own tones.
const glm::vec4 kGlow = Hex(0xFF7A1A);

// The glowing cap starts at y 3.55, just inside the main column, and ends at 3.67, 0.07 above the
// column's top at 3.6, so the two top faces do not lie in one plane.
PropDef Basalt() {
    const glm::vec4 dark = Hex(0x2C2727), mid = Hex(0x3D3534);
    return {"Rock_Basalt",
            {Column({0, 0, 0}, 0.7f, 0.55f, 3.6f, dark, 6), Column({0.9f, 0, -0.3f}, 0.55f, 0.45f, 2.4f, mid, 6),
             Column({-0.8f, 0, 0.2f}, 0.5f, 0.4f, 1.7f, mid, 6),
             With(Column({0, 3.55f, 0}, 0.5f, 0.3f, 0.12f, kGlow, 6), PropFinish::Glow)}};
}

// Branches start on the trunk's axis, which hides their lower ends. The z angle tips a branch over
// and the y angle then turns it round the trunk: the first, 1.6 long at 50 degrees, rises about
// 1.03 and ends near y 3.03. The ember ball is flattened to a half-height of 0.15, spanning y
// -0.05 to 0.25.
PropDef BurntTree() {
    const glm::vec4 char_ = Hex(0x231C1A);
    return {"Tree_Burnt",
            {Column({0, 0, 0}, 0.28f, 0.1f, 3.8f, char_, 5),
             Column({0, 2.0f, 0}, 0.12f, 0.03f, 1.6f, char_, 4, {0, 0, -50}),
             Column({0, 2.7f, 0}, 0.1f, 0.03f, 1.3f, char_, 4, {0, 30, 45}),
             Column({0, 1.4f, 0}, 0.1f, 0.03f, 1.1f, char_, 4, {0, -40, 60}),
             With(Ball({0, 0.1f, 0}, 0.5f, Hex(0xE0521A), 41, 0.2f, {1.4f, 0.3f, 1.4f}), PropFinish::Glow)}};
}

// The rock's half-height is 1.2 * 0.5 = 0.6 around y 0.3, so its lowest 0.3 lies below the ground.
PropDef GlowingCrack() {
    const glm::vec4 rock = Hex(0x302A29);
    return {"Crack_Glow",
            {Ball({0, 0.3f, 0}, 1.2f, rock, 42, 0.3f, {1.3f, 0.5f, 1.0f}),
             With(Block({0, 0.55f, -0.2f}, {2.2f, 0.18f, 0.25f}, kGlow, {0, 15, 8}), PropFinish::Glow),
             With(Block({0.5f, 0.5f, 0.2f}, {1.1f, 0.16f, 0.2f}, Hex(0xFFB040), {0, -50, -6}), PropFinish::Glow)}};
}

}  // namespace

EnviroLook Lava() {
    EnviroLook look;
    look.type = EnviroType::Lava;
    look.name = "Lava";
    look.sky = {.top = Hex(0x2A1420), .horizon = Hex(0xF26A2E), .fogStart = 40.0f, .fogEnd = 170.0f,
                .sunColor = {1.0f, 0.62f, 0.35f}, .sunIntensity = 0.8f,
                .ambientSky = {0.45f, 0.30f, 0.30f}, .ambientGround = {0.55f, 0.25f, 0.12f}};
    look.ground = GroundTones(Hex(0x4A4341), Hex(0x3A3332), Hex(0x5A4D48), Hex(0x5A2416), Hex(0x2A2222));
    // Must follow the GroundTones assignment, which replaces the whole set and would undo this
    // change.
    look.ground[3].high = Hex(0xB8441A);  // the slope glows through its cracks
    look.water = Hex(0xFF6A10, 0.9f);
    look.rock = Hex(0x3A3332);
    look.mud = Hex(0x6A2A14);
    look.decoration = {Basalt(), BurntTree(), GlowingCrack()};
    // Layers run from far to near, with speed rising as distance falls. The prop strings repeat
    // the names set in the PropDefs above, so a rename has to touch both.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = 30.0f, .amplitude = 50.0f, .wavelength = 200.0f,
         .sharpness = 1.0f, .seed = 41, .low = Hex(0x4A2024), .high = Hex(0x6A2C26), .cap = Hex(0xFF8A2A),
         .capAbove = 0.7f},
        {.distance = 230.0f, .speed = 0.10f, .crest = -5.0f, .amplitude = 18.0f, .wavelength = 90.0f,
         .sharpness = 0.7f, .seed = 42, .low = Hex(0x2C1C1E), .high = Hex(0x45292A),
         .band = Hex(0xFF6A14), .bandTop = -26.0f},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 7.0f, .wavelength = 60.0f,
         .sharpness = 0.5f, .seed = 43, .low = Hex(0x1E1818), .high = Hex(0x332A29),
         .props = {"Rock_Basalt", "Tree_Burnt", "Crack_Glow"}, .propSpacing = 13.0f, .propScale = 2.6f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
