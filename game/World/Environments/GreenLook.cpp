// Green: fresh meadows under a clear blue sky, round trees and bushes, snow-capped mountains far away.
#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

PropDef Oak() {
    const glm::vec4 leaves = Hex(0x4FA83A), light = Hex(0x74C74F);
    // The trunk ends at 2.6, inside the main ball, which reaches down to about 3.4 - 1.7 = 1.7;
    // the smaller balls break up its round outline.
    return {"Tree_Oak",
            {Column({0, 0, 0}, 0.35f, 0.22f, 2.6f, Hex(0x7A4E2C)), Ball({0, 3.4f, 0}, 1.7f, leaves, 3),
             Ball({0.9f, 2.9f, -0.4f}, 1.1f, light, 4), Ball({-0.9f, 3.0f, 0.3f}, 1.2f, leaves, 5)}};
}

PropDef Birch() {
    const glm::vec4 bark = Hex(0xEDEDE4);
    // The dark ring has a radius of 0.21 where the trunk has narrowed to about 0.18, so it stands
    // out from the bark instead of sharing its surface.
    return {"Tree_Birch",
            {Column({0, 0, 0}, 0.2f, 0.12f, 4.2f, bark, 5), Column({0, 1.2f, 0}, 0.21f, 0.2f, 0.25f, Hex(0x3A3A3A), 5),
             Ball({0, 4.4f, 0}, 1.0f, Hex(0x9BD35A), 6, 0.2f, {1.0f, 1.6f, 1.0f}),
             Ball({0.3f, 3.4f, -0.2f}, 0.75f, Hex(0x86C24B), 7)}};
}

PropDef Bush() {
    // The balls reach below the ground, the largest to about 0.6 - 0.9 = -0.3, so the bush does
    // not seem to float.
    return {"Bush_Round",
            {Ball({0, 0.6f, 0}, 0.9f, Hex(0x3F9636), 8), Ball({0.8f, 0.45f, -0.2f}, 0.65f, Hex(0x5CB544), 9),
             Ball({-0.7f, 0.4f, 0.1f}, 0.6f, Hex(0x4FA83A), 10)}};
}

}  // namespace

EnviroLook Green() {
    EnviroLook look;
    look.type = EnviroType::Green;
    look.name = "Green";
    look.sky = {.top = Hex(0x3A86E0), .horizon = Hex(0xCFEAFF), .fogStart = 60.0f, .fogEnd = 210.0f,
                .sunColor = {1.0f, 0.97f, 0.88f}, .sunIntensity = 0.8f,
                .ambientSky = {0.55f, 0.62f, 0.72f}, .ambientGround = {0.36f, 0.34f, 0.28f}};
    look.ground = GroundTones(Hex(0x7CC653), Hex(0x56A33A), Hex(0x8DD464), Hex(0x8C5D36), Hex(0x5E3D24));
    look.water = Hex(0x3C9BE0, 0.7f);
    look.rock = Hex(0x9A9A92);
    look.mud = Hex(0x5A3C22);
    look.decoration = {Oak(), Birch(), Bush()};
    // On the far ridge, faces centred above 40 + 0.45 × 45 = 60.25 m take the snow colour; the
    // crest can reach 85. The other layers keep capAbove at 2, higher than their crests can rise,
    // so they get no cap. Prop names are searched for in the decoration of all looks, and an
    // unknown name leaves a gap in the row.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = 40.0f, .amplitude = 45.0f, .wavelength = 150.0f,
         .sharpness = 0.8f, .seed = 11, .low = Hex(0x8DB0CF), .high = Hex(0xB3CBE0), .cap = Hex(0xF4F8FB),
         .capAbove = 0.45f},
        {.distance = 230.0f, .speed = 0.10f, .crest = -2.0f, .amplitude = 18.0f, .wavelength = 110.0f,
         .sharpness = 0.1f, .seed = 12, .low = Hex(0x6FB55A), .high = Hex(0x93CF75)},
        {.distance = 140.0f, .speed = 0.28f, .crest = -22.0f, .amplitude = 8.0f, .wavelength = 70.0f,
         .sharpness = 0.0f, .seed = 13, .low = Hex(0x4C9A3A), .high = Hex(0x67B34B),
         .props = {"Tree_Oak", "Bush_Round", "Tree_Birch", "Tree_Oak"}, .propSpacing = 14.0f, .propScale = 2.6f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
