// CarModels: the six car models, each a list of chunky extruded pieces around the shared wheel positions.
#include <algorithm>
#include <cmath>

#include "Vehicle/CarBody.h"
#include "Vehicle/Models/LowPolyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

using Outline = std::vector<glm::vec2>;
namespace L = VehicleLayout;

/// Sub-mesh 0 takes the paint; sub-mesh 1 the details, coloured per vertex.
enum Slot { kPaint = 0, kDetail = 1 };

// These colours are written into the vertices of detail pieces, so a change here reaches every car
// that uses the constant.
const glm::vec4 kTrim{0.16f, 0.17f, 0.20f, 1.0f};
const glm::vec4 kSteel{0.55f, 0.58f, 0.62f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.80f, 0.95f, 1.0f};
const glm::vec4 kHeadlight{1.0f, 0.93f, 0.55f, 1.0f};
const glm::vec4 kTaillight{0.95f, 0.18f, 0.15f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.78f, 0.10f, 1.0f};
const glm::vec4 kWhite{1.0f};

// One outline in the x/y plane, extruded from zNear to zFar. The defaults span the full depth of
// the body.
struct Piece {
    Outline outline;
    Slot slot = kPaint;
    glm::vec4 color{1.0f};
    float zNear = L::kBodyNearZ;
    float zFar = L::kBodyFarZ;
};

// All coordinates are in the space of the car's root, x toward the front and y up. `roofY` is set
// by hand and need not equal the top of `roof`: the quad has 1.05 against 1.1.
struct CarModelDef {
    const char* name;
    std::vector<Piece> pieces;
    glm::vec2 flag;   // top of the flag's pole mount
    float roofY;      // the crown and the name plate float above it
    // What the car lands on when it is on its back: cabin, cage or seat and bars, from inside the chassis up to
    // the roof line; it weighs nothing, so the car drives as before.
    Outline roof;
};

// Corners run counter-clockwise from the lower left as long as x0 < x1 and y0 < y1; Bar and Arch
// produce the same winding.
Outline Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// A straight bar (roll cages, struts, handlebars) from p to q.
Outline Bar(glm::vec2 p, glm::vec2 q, float thickness) {
    // Half the thickness, at right angles to the bar. From (0.62, 1.05) to (0.95, 1.05) with
    // thickness 0.1, n is (0, -0.05), so the corners span y 1.0 to 1.1. The end points must
    // differ, or normalize divides by zero.
    const glm::vec2 n = glm::normalize(glm::vec2(q.y - p.y, p.x - q.x)) * (thickness * 0.5f);
    return {p + n, q + n, q - n, p - n};
}

Outline Disc(glm::vec2 centre, float radius, int sides = 10) {
    return LowPolyMesh::RegularPolygon(centre, radius, sides, 90.0f / static_cast<float>(sides));
}

/// A detail laid just in front of the body's camera-facing side.
Piece Decal(Outline outline, glm::vec4 color) {
    // The front face stands 0.03 before the body and the back sinks 0.02 into it. Without that
    // offset the two faces would share a plane and flicker.
    return {std::move(outline), kDetail, color, L::kBodyNearZ - 0.03f, L::kBodyNearZ + 0.02f};
}
Piece Paint(Outline outline, float shade = 1.0f) {
    // The shade is a neutral grey stored per vertex, so it sets a panel's brightness and leaves
    // the hue to the paint: 0.92 becomes (0.92, 0.92, 0.92, 1). Alpha stays at 1.
    return {std::move(outline), kPaint, glm::vec4(glm::vec3(shade), 1.0f)};
}
Piece Detail(Outline outline, glm::vec4 color, float zNear = L::kBodyNearZ, float zFar = L::kBodyFarZ) {
    // Bars, seats and other narrow parts pass their own depth range; bumpers keep the default and
    // span the whole body.
    return {std::move(outline), kDetail, color, zNear, zFar};
}
/// Dark arch over a wheel: the body reads as resting on its wheels.
Piece Arch(glm::vec2 wheel, float lift = 0.0f) {
    // The arch reaches 0.12 past the tyre on either side, so a dark rim stays visible around the
    // wheel.
    const float r = L::kWheelRadius + 0.12f;
    Outline o;
    // Seven points in steps of 30 degrees trace a half ellipse from the front, over the top, to
    // the rear; the edge from the last point back to the first closes it flat. With no lift the
    // base lies 0.05 above the wheel centre and the top 0.75 * r above that.
    for (int i = 0; i <= 6; ++i) {
        const float a = glm::radians(180.0f * static_cast<float>(i) / 6.0f);
        o.push_back(wheel + glm::vec2(r * std::cos(a), lift + 0.05f + r * 0.75f * std::sin(a)));
    }
    return Decal(std::move(o), kTrim);
}

std::vector<CarModelDef> Cars() {
    // Arches and the monster truck's struts are placed from these shared wheel positions, so they
    // follow when the layout changes.
    const glm::vec2 rw = L::kRearWheel, fw = L::kFrontWheel;
    std::vector<CarModelDef> cars;
    // The bonnet starts at y 0.36, below the hull's top edge (0.38 to 0.42), so the overlap leaves
    // no gap between them. The roof outline also begins inside the hull, at 0.2, and repeats the
    // cabin's slanted front up to 1.3.
    cars.push_back({"Car_Jeep",
                    {Paint({{-1.95f, -0.3f}, {1.95f, -0.3f}, {2.0f, 0.38f}, {-1.95f, 0.42f}}),
                     Paint({{0.45f, 0.36f}, {1.98f, 0.36f}, {1.92f, 0.64f}, {0.45f, 0.68f}}, 0.92f),
                     Paint({{-1.65f, 0.4f}, {0.5f, 0.4f}, {0.32f, 1.3f}, {-1.65f, 1.3f}}),
                     Decal({{-0.25f, 0.75f}, {0.38f, 0.75f}, {0.27f, 1.18f}, {-0.25f, 1.18f}}, kGlass),
                     Decal(Rect(-1.45f, 0.75f, -0.4f, 1.18f), kGlass),
                     Arch(rw), Arch(fw),
                     Detail(Rect(1.9f, -0.42f, 2.15f, -0.1f), kTrim), Detail(Rect(-2.12f, -0.42f, -1.9f, -0.1f), kTrim),
                     Detail(Disc({-2.12f, 0.55f}, 0.36f), kTrim, -0.25f, 0.25f),
                     Decal(Rect(1.86f, 0.42f, 2.0f, 0.58f), kHeadlight),
                     Decal(Rect(-1.98f, 0.2f, -1.88f, 0.36f), kTaillight)},
                    {-1.5f, 1.3f},
                    1.3f,
                    {{-1.65f, 0.2f}, {0.5f, 0.2f}, {0.32f, 1.3f}, {-1.65f, 1.3f}}});
    // Nose and tail are separate pieces; the trim floor from x -0.7 to 0.45 runs 0.15 into each
    // and bridges the gap. The roof outline encloses the cage bars, so it has to change along with
    // them.
    cars.push_back({"Car_Buggy",
                    {Paint({{0.3f, -0.32f}, {2.05f, -0.18f}, {1.95f, 0.16f}, {0.3f, 0.38f}}),
                     Paint({{-1.95f, -0.3f}, {-0.55f, -0.3f}, {-0.55f, 0.45f}, {-1.7f, 0.58f}, {-2.0f, 0.2f}}, 0.92f),
                     Detail(Rect(-0.7f, -0.38f, 0.45f, -0.2f), kTrim),
                     Detail(Bar({-0.6f, 0.4f}, {-0.35f, 1.3f}, 0.09f), kTrim, -0.45f, 0.45f),
                     Detail(Bar({-0.38f, 1.28f}, {0.5f, 1.22f}, 0.09f), kTrim, -0.45f, 0.45f),
                     Detail(Bar({0.48f, 1.24f}, {0.95f, 0.2f}, 0.09f), kTrim, -0.45f, 0.45f),
                     Detail(Bar({-0.6f, 0.42f}, {0.95f, 0.24f}, 0.07f), kTrim, -0.45f, 0.45f),
                     Detail({{-0.55f, -0.2f}, {-0.1f, -0.2f}, {-0.15f, 0.45f}, {-0.5f, 0.7f}}, kTrim, -0.3f, 0.3f),
                     Detail(Disc({0.05f, 0.78f}, 0.22f), kAccent, -0.22f, 0.22f),
                     Decal(Rect(0.08f, 0.74f, 0.27f, 0.86f), kTrim),
                     Detail(Bar({-1.75f, 0.3f}, {-2.15f, 0.55f}, 0.08f), kSteel, -0.2f, 0.2f),
                     Decal(Rect(1.85f, -0.05f, 2.0f, 0.08f), kHeadlight)},
                    {-1.6f, 0.58f},
                    1.3f,
                    {{-0.6f, 0.2f}, {0.95f, 0.2f}, {0.5f, 1.27f}, {-0.35f, 1.32f}}});
    // The roof outline slopes from the seat's rear edge at 0.75 up to 1.1 at the handlebar. That
    // is the top of the bar, whose axis is at 1.05 with a thickness of 0.1.
    cars.push_back({"Car_Quad",
                    {Paint({{0.55f, 0.02f}, {1.95f, 0.02f}, {1.8f, 0.38f}, {0.8f, 0.44f}}),
                     Paint({{-1.95f, 0.02f}, {-0.45f, 0.02f}, {-0.7f, 0.42f}, {-1.8f, 0.38f}}),
                     Paint({{-0.6f, -0.25f}, {0.7f, -0.25f}, {0.6f, 0.58f}, {-0.4f, 0.58f}}, 0.9f),
                     Detail(Rect(-0.75f, -0.42f, 0.85f, -0.22f), kTrim),
                     Detail({{-1.05f, 0.52f}, {0.15f, 0.52f}, {0.12f, 0.72f}, {-1.0f, 0.75f}}, kTrim, -0.35f, 0.35f),
                     Detail(Bar({0.45f, 0.5f}, {0.72f, 1.05f}, 0.08f), kTrim, -0.3f, 0.3f),
                     Detail(Bar({0.62f, 1.05f}, {0.95f, 1.05f}, 0.1f), kTrim, -0.45f, 0.45f),
                     Detail(Bar({1.0f, 0.45f}, {1.85f, 0.5f}, 0.06f), kSteel, -0.4f, 0.4f),
                     Detail(Bar({-1.05f, 0.45f}, {-1.85f, 0.5f}, 0.06f), kSteel, -0.4f, 0.4f),
                     Decal(Rect(1.55f, 0.2f, 1.75f, 0.32f), kHeadlight)},
                    {-1.7f, 0.5f},
                    1.05f,
                    {{-1.05f, 0.2f}, {0.95f, 0.2f}, {0.95f, 1.1f}, {0.62f, 1.1f}, {-1.0f, 0.75f}}});
    // The roof outline rises to 1.3 to take in the light bar, which sits on the cabin from 1.2 to
    // 1.3. The flag mount at y 0.78 stands on the trim strip along the top of the bed.
    cars.push_back({"Car_Pickup",
                    {Paint({{-2.15f, -0.28f}, {2.1f, -0.28f}, {2.1f, 0.34f}, {-2.15f, 0.38f}}),
                     Paint({{0.7f, 0.32f}, {2.1f, 0.32f}, {2.04f, 0.58f}, {0.7f, 0.64f}}, 0.92f),
                     Paint({{-0.65f, 0.34f}, {0.72f, 0.34f}, {0.42f, 1.2f}, {-0.65f, 1.2f}}),
                     Paint(Rect(-2.15f, 0.34f, -0.65f, 0.74f), 0.88f),
                     Decal(Rect(-2.15f, 0.7f, -0.65f, 0.78f), kTrim),
                     Decal({{-0.5f, 0.72f}, {0.5f, 0.72f}, {0.36f, 1.08f}, {-0.5f, 1.08f}}, kGlass),
                     Arch(rw), Arch(fw),
                     Detail(Rect(2.0f, -0.4f, 2.25f, -0.1f), kSteel), Detail(Rect(-2.28f, -0.4f, -2.05f, -0.1f), kSteel),
                     Detail(Rect(-0.4f, 1.2f, 0.3f, 1.3f), kAccent, -0.35f, 0.35f),
                     Decal(Rect(1.94f, 0.4f, 2.08f, 0.54f), kHeadlight),
                     Decal(Rect(-2.15f, 0.16f, -2.05f, 0.34f), kTaillight)},
                    {-2.0f, 0.78f},
                    1.3f,
                    {{-0.65f, 0.2f}, {0.72f, 0.2f}, {0.42f, 1.3f}, {-0.65f, 1.3f}}});
    // The roof outline follows the cabin and leaves out the mast and dish, which reach up to about
    // 2.06, so neither is part of the collider. The arches are lowered by 0.1, which puts their
    // base 0.05 below the wheel centres.
    cars.push_back({"Car_Rover",
                    {Detail(Rect(-2.05f, -0.25f, 2.05f, 0.02f), kSteel),
                     Paint({{-0.9f, 0.02f}, {0.95f, 0.02f}, {1.35f, 0.45f}, {1.15f, 0.98f}, {0.5f, 1.2f}, {-0.9f, 1.2f},
                            {-1.15f, 0.7f}}),
                     Decal(Disc({0.55f, 0.72f}, 0.3f), kGlass),
                     Decal(Rect(-0.7f, 0.55f, -0.1f, 0.95f), kGlass),
                     Detail(Bar({-1.5f, 0.02f}, {-1.5f, 0.45f}, 0.08f), kTrim, -0.1f, 0.1f),
                     Detail({{-2.05f, 0.42f}, {-1.0f, 0.42f}, {-1.05f, 0.52f}, {-2.0f, 0.52f}}, glm::vec4(0.2f, 0.35f, 0.85f, 1.0f)),
                     Detail(Bar({-0.6f, 1.2f}, {-0.75f, 1.85f}, 0.05f), kSteel, -0.05f, 0.05f),
                     Detail(Disc({-0.76f, 1.9f}, 0.16f, 8), kWhite, -0.05f, 0.05f),
                     Decal(Rect(1.95f, -0.15f, 2.05f, -0.02f), kHeadlight),
                     Arch(rw, -0.1f), Arch(fw, -0.1f)},
                    {-1.9f, 0.52f},
                    1.3f,
                    {{-1.15f, 0.2f}, {1.25f, 0.2f}, {1.35f, 0.45f}, {1.15f, 0.98f}, {0.5f, 1.2f}, {-0.9f, 1.2f},
                     {-1.15f, 0.7f}}});
    // Raises hull, cabin, lamps and flag mount together, while the frame and the struts' upper
    // ends stay put. The struts end at y 0.45 and the hull's underside is at lift - 0.3 = 0.25, so
    // a lift above 0.75 would leave them short of it.
    constexpr float lift = 0.55f;
    cars.push_back({"Car_Monster",
                    {Detail(Rect(-1.7f, -0.2f, 1.7f, 0.28f), kTrim, -0.35f, 0.35f),
                     Detail(Bar(rw, {rw.x + 0.4f, 0.45f}, 0.12f), kAccent, -0.48f, -0.3f),
                     Detail(Bar(fw, {fw.x - 0.4f, 0.45f}, 0.12f), kAccent, -0.48f, -0.3f),
                     Paint({{-1.95f, lift - 0.3f}, {1.95f, lift - 0.3f}, {2.0f, lift + 0.3f}, {-1.95f, lift + 0.35f}}),
                     Paint({{0.5f, lift + 0.28f}, {2.0f, lift + 0.28f}, {1.95f, lift + 0.5f}, {0.5f, lift + 0.56f}}, 0.92f),
                     Paint({{-1.05f, lift + 0.3f}, {0.52f, lift + 0.3f}, {0.3f, lift + 1.05f}, {-1.05f, lift + 1.05f}}),
                     Decal({{-0.3f, lift + 0.6f}, {0.4f, lift + 0.6f}, {0.26f, lift + 0.95f}, {-0.3f, lift + 0.95f}}, kGlass),
                     Detail(Rect(1.95f, lift - 0.38f, 2.2f, lift - 0.02f), kTrim),
                     Detail(Rect(-2.2f, lift - 0.38f, -1.95f, lift - 0.02f), kTrim),
                     Detail(Rect(-0.9f, lift + 1.05f, 0.2f, lift + 1.15f), kTrim, -0.35f, 0.35f),
                     Decal(Rect(-0.8f, lift + 1.12f, -0.55f, lift + 1.26f), kHeadlight),
                     Decal(Rect(-0.2f, lift + 1.12f, 0.05f, lift + 1.26f), kHeadlight),
                     Decal(Rect(1.88f, lift + 0.05f, 2.02f, lift + 0.22f), kHeadlight)},
                    {-1.8f, lift + 0.35f},
                    lift + 1.25f,
                    {{-1.05f, 0.2f}, {0.52f, 0.2f}, {0.52f, lift + 0.3f}, {0.3f, lift + 1.15f}, {-1.05f, lift + 1.15f}}});
    return cars;
}

// Creates a named child of the root. The position is local, so the mount moves and turns with the
// car.
engine::Object& Mount(engine::Object& root, const char* name, glm::vec3 position) {
    engine::Object& mount = root.scene().CreateObject(name, &root);
    mount.transform().SetLocalPosition(position);
    return mount;
}

void BuildCar(const CarModelDef& def, engine::Object& root) {
    // Two sub-meshes, one for each Slot value; the slot of a piece is used directly as the index.
    LowPolyMesh mesh(2);
    for (const Piece& p : def.pieces) mesh.Extrude(p.slot, p.outline, p.zNear, p.zFar, p.color);
    engine::Object& bodyObject = root.scene().CreateObject("Body", &root);
    // The material list is matched to the sub-meshes by position, so paint comes first and details
    // second. Find runs when a car is built, not when its template is registered, so the materials
    // must be in the library by then.
    auto& renderer = bodyObject.AddComponent<engine::MeshRenderer>(
        mesh.Build(), std::vector<std::shared_ptr<engine::Material>>{engine::MaterialLibrary::Find("Mat_Body_Factory"),
                                                                    engine::MaterialLibrary::Find("Mat_Car_Detail")});
    auto& body = root.AddComponent<CarBody>();
    // CarBody is handed the renderer here, along with the mounts below, so other code can reach
    // them through this one component.
    body.m_renderer = renderer;
    body.flagTransform = Mount(root, "FlagMount", {def.flag, 0.2f});
    // Crown and name plate are set 0.75 apart so they do not overlap: on the jeep, with roofY 1.3,
    // they sit at 1.85 and 2.6.
    body.crownTransform = Mount(root, "CrownMount", {0.0f, def.roofY + 0.55f, 0.0f});
    body.namePlateTransform = Mount(root, "NamePlateMount", {0.0f, def.roofY + 1.3f, 0.0f});
    // The collider's object stays at the root's origin, so the outline's coordinates apply
    // unchanged.
    auto& roof = Mount(root, "Roof", glm::vec3(0.0f)).AddComponent<engine::PolygonCollider>(def.roof);
    roof.SetDensity(0.0f);
    // Taken from the highest corner of the collider, not from def.roofY: the monster truck gets
    // 1.7 here, though its crown is placed from 1.8. Starting at 0 means the result is never
    // negative.
    body.m_roofY = 0.0f;
    for (const glm::vec2& p : def.roof) body.m_roofY = std::max(body.m_roofY, p.y);
}

}  // namespace

const std::vector<std::string>& CarModelNames() {
    // Built once from the same list that registers the templates, so each name here has a template
    // of that name after RegisterCarModels().
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CarModelDef& c : Cars()) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

void RegisterCarModels() {
    for (CarModelDef& def : Cars()) {
        // The definition is captured by value because the list from Cars() is gone after the loop,
        // while the template may build cars much later.
        engine::Templates::Register(def.name, [def](engine::Object& root) { BuildCar(def, root); });
    }
}

}  // namespace Tarvo
