// WheelModels: the ten wheels: a tyre ring whose tread stays within the outer radius, and a rim inside it.
#include <cmath>

#include "Vehicle/Models/LowPolyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

namespace L = VehicleLayout;

/// How the tread cuts into the tyre's outer edge.
enum class Tread { Smooth, Blocks, Spikes, Lugs, Ribs };
/// What fills the rim.
enum class Rim { Disc, Spokes, Star, Holes };

// Turns ten rows of measures and colours into wheel meshes. For each template built, AddTyre lays
// a ring of quads whose outer edge follows TreadRadius, AddRim fills the inside up to rubberInner,
// and both write into the same one-sub-mesh LowPolyMesh. The wheel is centred on the origin with
// its axle along z, and several steps rely on that. Pieces are layered toward the camera by small
// z offsets rather than cut into each other.
struct WheelDef {
    const char* name;
    Tread tread;
    int lugs;            // tread features around the tyre
    float lugDepth;      // m cut from the outer radius between lugs
    float rubberInner;   // m: where the rubber meets the rim
    Rim rim;
    int spokes;
    glm::vec4 rubber;
    glm::vec4 rimColor;
    glm::vec4 hubColor;
};

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Rows are filled by position, so a field added to the middle of WheelDef shifts every value after
// it.
std::vector<WheelDef> Wheels() {
    const glm::vec4 rubber = Rgb(0.13f, 0.13f, 0.15f);
    return {
        {"Wheel_Standard", Tread::Blocks, 16, 0.04f, 0.36f, Rim::Disc, 5, rubber, Rgb(0.75f, 0.77f, 0.8f), Rgb(0.3f, 0.3f, 0.33f)},
        {"Wheel_MudTerrain", Tread::Blocks, 12, 0.09f, 0.34f, Rim::Holes, 6, rubber, Rgb(0.22f, 0.23f, 0.25f), Rgb(0.85f, 0.3f, 0.15f)},
        {"Wheel_Spiked", Tread::Spikes, 14, 0.1f, 0.36f, Rim::Star, 5, rubber, Rgb(0.35f, 0.35f, 0.38f), Rgb(0.9f, 0.9f, 0.92f)},
        {"Wheel_Rally", Tread::Ribs, 24, 0.025f, 0.38f, Rim::Spokes, 10, rubber, Rgb(0.95f, 0.95f, 0.95f), Rgb(0.2f, 0.45f, 0.95f)},
        {"Wheel_Balloon", Tread::Smooth, 40, 0.0f, 0.26f, Rim::Disc, 4, Rgb(0.2f, 0.2f, 0.23f), Rgb(0.95f, 0.4f, 0.2f), Rgb(1.0f, 0.85f, 0.3f)},
        {"Wheel_ChromeRims", Tread::Ribs, 20, 0.02f, 0.4f, Rim::Spokes, 6, rubber, Rgb(0.9f, 0.94f, 0.98f), Rgb(0.6f, 0.65f, 0.72f)},
        {"Wheel_Tractor", Tread::Lugs, 10, 0.11f, 0.33f, Rim::Holes, 8, rubber, Rgb(0.98f, 0.78f, 0.1f), Rgb(0.3f, 0.3f, 0.3f)},
        {"Wheel_Star", Tread::Blocks, 20, 0.035f, 0.37f, Rim::Star, 5, rubber, Rgb(0.9f, 0.2f, 0.25f), Rgb(1.0f, 1.0f, 1.0f)},
        {"Wheel_Spoked", Tread::Ribs, 30, 0.02f, 0.39f, Rim::Spokes, 14, Rgb(0.3f, 0.22f, 0.15f), Rgb(0.8f, 0.8f, 0.8f), Rgb(0.25f, 0.25f, 0.25f)},
        {"Wheel_Golden", Tread::Blocks, 16, 0.05f, 0.37f, Rim::Star, 6, rubber, Rgb(1.0f, 0.8f, 0.2f), Rgb(0.85f, 0.55f, 0.1f)},
    };
}

// Each segment spans 9 degrees. The count must stay even, or the ribs, which alternate by segment,
// would put two raised ones side by side where the ring closes.
constexpr int kRingSegments = 40;

/// Outer radius of the tread at angle step i (of kRingSegments), never above the tyre's outer radius.
float TreadRadius(const WheelDef& w, int i) {
    const float r = L::kWheelRadius;
    // Segments per tread feature, rounded down: 12 lugs give 40 / 12 = 3. The inner max avoids
    // dividing by zero, and the outer one keeps the period from reaching zero above 40 lugs.
    const int period = std::max(1, kRingSegments / std::max(1, w.lugs));
    const int phase = i % period;
    switch (w.tread) {
    case Tread::Smooth: return r;
    // The larger half of the period is raised: with a period of 3, phases 0 and 1 stay at 0.55 and
    // phase 2 is cut by lugDepth.
    case Tread::Blocks: return phase < (period + 1) / 2 ? r : r - w.lugDepth;
    // Tractor lugs: tall, narrow and far apart.
    case Tread::Lugs: return phase < (period + 2) / 3 ? r : r - w.lugDepth;
    case Tread::Spikes: return phase == 0 ? r : r - w.lugDepth;
    case Tread::Ribs: return i % 2 == 0 ? r : r - w.lugDepth;
    }
    return r;
}

// Step 10 of 40 is 90 degrees, which gives (0, radius). A radius of 1 yields a plain direction.
glm::vec2 Polar(float radius, int i, int count) {
    const float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count));
    return radius * glm::vec2(std::cos(a), std::sin(a));
}

/// The rubber: one quad per segment on the camera face, the back face and the tread band.
void AddTyre(LowPolyMesh& m, const WheelDef& w) {
    const float zn = L::kWheelNearZ, zf = L::kWheelFarZ;
    const glm::vec4 side{glm::vec3(w.rubber) * 1.25f, 1.0f};
    for (int i = 0; i < kRingSegments; ++i) {
        // Wraps from segment 39 to 0 so the ring closes.
        const int j = (i + 1) % kRingSegments;
        const glm::vec2 in0 = Polar(w.rubberInner, i, kRingSegments), in1 = Polar(w.rubberInner, j, kRingSegments);
        const float ro = TreadRadius(w, i);
        // Both ends use segment i's radius, so a segment is level and height changes happen only
        // at the border between two segments.
        const glm::vec2 out0 = Polar(ro, i, kRingSegments), out1 = Polar(ro, j, kRingSegments);
        m.Quad(0, {in0, zn}, {in1, zn}, {out1, zn}, {out0, zn}, {0, 0, -1}, side);
        m.Quad(0, {in0, zf}, {in1, zf}, {out1, zf}, {out0, zf}, {0, 0, 1}, w.rubber);
        // With the axle at the origin, the middle of the outer edge is also the direction pointing
        // away from the axle.
        const glm::vec2 mid = (out0 + out1) * 0.5f;
        m.Quad(0, {out0, zn}, {out1, zn}, {out1, zf}, {out0, zf}, {mid, 0.0f}, w.rubber);
        // Steps between lugs of different heights close the tread band.
        const float rNext = TreadRadius(w, j);
        // An exact comparison works because equal heights come from the same calculation.
        if (rNext != ro) {
            const glm::vec2 a = Polar(ro, j, kRingSegments), b = Polar(rNext, j, kRingSegments);
            const glm::vec2 tangent = Polar(1.0f, j, kRingSegments);
            // The wall belongs to the higher segment and faces the lower one: counter-clockwise
            // when the next is lower, as from 0.55 to 0.51, and clockwise when the next is higher.
            const glm::vec3 out = rNext < ro ? glm::vec3(-tangent.y, tangent.x, 0) : glm::vec3(tangent.y, -tangent.x, 0);
            m.Quad(0, {a, zn}, {b, zn}, {b, zf}, {a, zf}, out, w.rubber);
        }
    }
}

void AddRim(LowPolyMesh& m, const WheelDef& w) {
    // The rim's front lies 0.02 before the tyre's, at z -0.97.
    const float zn = L::kWheelNearZ - 0.02f, zf = L::kWheelFarZ;
    const float rim = w.rubberInner;
    const glm::vec4 dark{glm::vec3(w.rimColor) * 0.45f, 1.0f};
    switch (w.rim) {
    case Rim::Disc:
        m.Cylinder(0, {0, 0}, rim, 20, zn, zf, w.rimColor);
        // Bolts start 0.01 in front of the disc and end inside it, so no face shares a plane with
        // the disc.
        for (int i = 0; i < w.spokes; ++i) m.Cylinder(0, Polar(rim * 0.55f, i, w.spokes), 0.045f, 6, zn - 0.01f, zn + 0.02f, dark);
        break;
    case Rim::Holes:
        m.Cylinder(0, {0, 0}, rim, 20, zn, zf, w.rimColor);
        // The holes are dark, flat cylinders set on the disc, since Extrude can only make solid
        // convex shapes.
        for (int i = 0; i < w.spokes; ++i) m.Cylinder(0, Polar(rim * 0.62f, i, w.spokes), rim * 0.16f, 8, zn - 0.01f, zn + 0.02f, dark);
        break;
    case Rim::Spokes:
    case Rim::Star: {
        // A thin dark plate at the back, z -0.6 to -0.52, shows through the gaps between the
        // spokes.
        m.Cylinder(0, {0, 0}, rim, 20, zf - 0.08f, zf, dark);
        const float width = w.rim == Rim::Star ? rim * 0.5f : rim * 0.14f;
        for (int i = 0; i < w.spokes; ++i) {
            const glm::vec2 dir = Polar(1.0f, i, w.spokes);
            const glm::vec2 n{-dir.y, dir.x};
            // Both outlines run counter-clockwise from the centre line: a star arm is a triangle
            // narrowing to a point at the rim, a spoke a bar of constant width.
            const std::vector<glm::vec2> spoke = w.rim == Rim::Star
                ? std::vector<glm::vec2>{-n * width * 0.5f, dir * rim, n * width * 0.5f}
                : std::vector<glm::vec2>{-n * width * 0.5f, dir * rim - n * width * 0.5f, dir * rim + n * width * 0.5f, n * width * 0.5f};
            // Ending at z -0.56 sinks the spokes 0.04 into the plate, leaving no gap behind them.
            m.Extrude(0, spoke, zn, zf - 0.04f, w.rimColor);
        }
        break;
    }
    }
    // The hub hides where the arms cross: a star arm's base reaches 0.25 of the rim radius to each
    // side, inside the hub's 0.3. It is also the frontmost piece, at z -1.01.
    m.Cylinder(0, {0, 0}, rim * 0.3f, 8, zn - 0.04f, zn + 0.05f, w.hubColor);
}

void BuildWheel(const WheelDef& def, engine::Object& root) {
    LowPolyMesh mesh(1);
    AddTyre(mesh, def);
    AddRim(mesh, def);
    // The shared wheel material is looked up at build time, so it has to be registered by then.
    root.AddComponent<engine::MeshRenderer>(mesh.Build(),
                                            std::vector<std::shared_ptr<engine::Material>>{engine::MaterialLibrary::Find("Mat_Wheel")});
}

}  // namespace

const std::vector<std::string>& WheelModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const WheelDef& w : Wheels()) out.emplace_back(w.name);
        return out;
    }();
    return names;
}

void RegisterWheelModels() {
    for (const WheelDef& def : Wheels()) {
        // Captured by value because the list from Wheels() is gone once the loop ends.
        engine::Templates::Register(def.name, [def](engine::Object& root) { BuildWheel(def, root); });
    }
}

}  // namespace Tarvo
