// Beach: warm sand, a turquoise sea on the horizon, palms, parasols and shells.
#include <cmath>

#include "World/Environments/EnviroLooks.h"

namespace Tarvo::EnviroLooks {

namespace {

// Builds the trunk upwards from the origin and hangs the crown on the point where the last segment
// ends.
PropDef Palm() {
    const glm::vec4 bark = Hex(0x9C7246), frond = Hex(0x3FAE4A), frondLight = Hex(0x64C957);
    PropDef palm{"Tree_Palm", {}};
    // The trunk leans and bends: each segment starts where the last one ended, tilted a little more.
    glm::vec3 at{0.0f};
    float tilt = 0.0f;
    for (int i = 0; i < 5; ++i, tilt -= 5.0f) {
        // Radii shrink by 0.03 per segment, so the top radius of one (0.27 for the first) equals
        // the base of the next and the bark shows no step.
        palm.parts.push_back(Column(at, 0.3f - 0.03f * static_cast<float>(i), 0.27f - 0.03f * static_cast<float>(i),
                                    1.25f, bark, 6, {0.0f, 0.0f, tilt}));
        const float rad = glm::radians(tilt);
        // The step is the up axis turned by the tilt; at 1.2 against a length of 1.25 it sinks
        // each joint by 0.05. Tilts from 0 to -20 degrees leave `at` near (1.03, 5.86), where the
        // fronds and the ball attach.
        at += glm::vec3(-std::sin(rad), std::cos(rad), 0.0f) * 1.2f;
    }
    for (int i = 0; i < 6; ++i) {
        const float yaw = 60.0f * static_cast<float>(i);
        palm.parts.push_back(
            Cone(at, 0.45f, 2.8f, i % 2 == 0 ? frond : frondLight, 4, {0.0f, yaw, 0.0f}));
        // Replaces the plain yaw of the cone just pushed. 105 degrees is 15 beyond a right angle,
        // so the fronds droop, and the 0.35 depth flattens them into leaves.
        palm.parts.back().euler = {0.0f, yaw, -105.0f};
        palm.parts.back().scale = {1.0f, 1.0f, 0.35f};
    }
    palm.parts.push_back(Ball(at - glm::vec3(0.0f, 0.3f, 0.0f), 0.45f, Hex(0x6B4A2B), 21));
    return palm;
}

PropDef Shell() {
    return {"Rock_Shell",
            {Ball({0.0f, 0.3f, 0.0f}, 0.9f, Hex(0xC9B79A), 22, 0.25f, {1.2f, 0.7f, 1.0f}),
             Dome({0.9f, 0.05f, -0.6f}, 0.55f, Hex(0xF7A8A0), {1.0f, 0.6f, 0.8f}),
             Dome({-0.8f, 0.05f, -0.7f}, 0.35f, Hex(0xFFE3C2), {1.0f, 0.7f, 1.0f})}};
}

PropDef Parasol() {
    // The canopy follows the pole's 8 degree lean: at a height of 2.4 the pole is 2.4 × tan 8° =
    // 0.34 off centre, hence x = -0.35. A new lean needs new offsets.
    return {"Umbrella_Beach",
            {Column({0.0f, 0.0f, 0.0f}, 0.07f, 0.07f, 2.6f, Hex(0xEDEDED), 5, {0.0f, 0.0f, 8.0f}),
             Cone({-0.35f, 2.4f, 0.0f}, 1.7f, 0.7f, Hex(0xE8443A), 8, {0.0f, 0.0f, 8.0f}),
             Cone({-0.38f, 2.65f, 0.0f}, 0.8f, 0.5f, Hex(0xFFFFFF), 8, {0.0f, 0.0f, 8.0f}),
             Block({1.1f, 0.1f, -0.3f}, {1.6f, 0.2f, 0.8f}, Hex(0x35A7D8))}};
}

}  // namespace

EnviroLook Beach() {
    EnviroLook look;
    look.type = EnviroType::Beach;
    look.name = "Beach";
    look.sky = {.top = Hex(0x1FA3E6), .horizon = Hex(0xFFF0CC), .fogStart = 60.0f, .fogEnd = 220.0f,
                .sunColor = {1.0f, 0.95f, 0.82f}, .sunIntensity = 0.85f,
                .ambientSky = {0.60f, 0.64f, 0.70f}, .ambientGround = {0.45f, 0.40f, 0.30f}};
    look.ground = GroundTones(Hex(0xF3DB9E), Hex(0xE2BE78), Hex(0xF8E8BA), Hex(0xD6AE68), Hex(0xB9884F));
    look.water = Hex(0x2CC4C9, 0.7f);
    look.rock = Hex(0xB8A88C);
    look.mud = Hex(0x9C7A4C);
    look.decoration = {Palm(), Shell(), Parasol()};
    // The far ridge can span -36 to -4 m (crest ± amplitude), and the sea hides whatever dips
    // under the band's top at -30. The near row repeats two palms and a parasol.
    look.backdrop = {
        {.distance = 380.0f, .speed = 0.03f, .crest = -20.0f, .amplitude = 16.0f, .wavelength = 260.0f,
         .sharpness = 0.5f, .seed = 21, .low = Hex(0x7FB89A), .high = Hex(0xA7D2B4),
         .band = Hex(0x2EC3CF), .bandTop = -30.0f},
        {.distance = 230.0f, .speed = 0.10f, .crest = -22.0f, .amplitude = 10.0f, .wavelength = 130.0f,
         .sharpness = 0.0f, .seed = 22, .low = Hex(0xE9CF95), .high = Hex(0xF6E2B0)},
        {.distance = 140.0f, .speed = 0.28f, .crest = -24.0f, .amplitude = 6.0f, .wavelength = 80.0f,
         .sharpness = 0.0f, .seed = 23, .low = Hex(0xDDBB7A), .high = Hex(0xEFD396),
         .props = {"Tree_Palm", "Tree_Palm", "Umbrella_Beach"}, .propSpacing = 16.0f, .propScale = 2.6f},
    };
    return look;
}

}  // namespace Tarvo::EnviroLooks
