// FlagModels: the sixteen flags: a pole and a cloth of bold flat shapes (bands, checks, emblems), all made up.
#include <cmath>

#include "Vehicle/Models/LowPolyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "World/Flag.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

// With these sizes the cloth hangs from y 0.9 to 1.5 on the pole. The bolt, mountain and cross
// emblems use fixed coordinates that assume a cloth of 0.9 by 0.6, so they need editing if it
// changes.
constexpr float kClothWidth = 0.9f;
constexpr float kClothHeight = 0.6f;
constexpr float kPoleHeight = 1.5f;

/// The emblem drawn over the background, centred on the cloth.
enum class Emblem { None, Star, Disc, Bolt, Mountain, Wave, Diamond, Cross, Crescent, Ring };
/// How the background is split.
enum class Field { Plain, HorizontalBands, VerticalBands, Checks };

// `b` matters only for split fields; the plain flags repeat `a` there. With Emblem::None,
// `emblemColor` goes unused.
struct FlagDef {
    const char* name;
    Field field;
    glm::vec4 a, b;  // background colours
    Emblem emblem;
    glm::vec4 emblemColor;
};

// A separate copy of the helper in the body paints; both live in unnamed namespaces, so they do
// not clash at link time.
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// The emblem and the colours alone decide what is drawn; the name is just the template's key. A
// new flag needs one line here, since names and templates both come from this list.
std::vector<FlagDef> Flags() {
    const glm::vec4 white = Rgb(0xF6F6F2), black = Rgb(0x1C1C20);
    return {
        {"FlagModel_Checkered", Field::Checks, white, black, Emblem::None, white},
        {"FlagModel_Lightning", Field::Plain, Rgb(0x1D4ED8), Rgb(0x1D4ED8), Emblem::Bolt, Rgb(0xFFD21F)},
        {"FlagModel_Skull", Field::Plain, black, black, Emblem::Ring, white},
        {"FlagModel_Wolf", Field::HorizontalBands, Rgb(0x5B6573), Rgb(0x2B3038), Emblem::Diamond, white},
        {"FlagModel_Mountain", Field::Plain, Rgb(0x7CC8F2), Rgb(0x7CC8F2), Emblem::Mountain, Rgb(0x3D6B3A)},
        {"FlagModel_Flame", Field::HorizontalBands, Rgb(0xFFB020), Rgb(0xE5391C), Emblem::Diamond, Rgb(0xFFE66B)},
        {"FlagModel_Wave", Field::Plain, white, white, Emblem::Wave, Rgb(0x1790D0)},
        {"FlagModel_StarFlag", Field::Plain, Rgb(0xC8102E), Rgb(0xC8102E), Emblem::Star, Rgb(0xFFD21F)},
        {"FlagModel_Eagle", Field::VerticalBands, Rgb(0x8A5A2B), Rgb(0xF2E1B8), Emblem::Diamond, Rgb(0x8A5A2B)},
        {"FlagModel_Crown", Field::Plain, Rgb(0x5B2A86), Rgb(0x5B2A86), Emblem::Star, Rgb(0xF5C518)},
        {"FlagModel_Sun", Field::Plain, Rgb(0xFFF1C9), Rgb(0xFFF1C9), Emblem::Disc, Rgb(0xF08A1C)},
        {"FlagModel_Anchor", Field::Plain, Rgb(0x12305E), Rgb(0x12305E), Emblem::Cross, white},
        {"FlagModel_Bear", Field::HorizontalBands, Rgb(0x6B3F1F), Rgb(0xD9A066), Emblem::Disc, Rgb(0x3A2210)},
        {"FlagModel_Maple", Field::VerticalBands, Rgb(0xD62828), white, Emblem::Diamond, Rgb(0xD62828)},
        {"FlagModel_Dragon", Field::Checks, Rgb(0x0E7A4B), Rgb(0x0A5C38), Emblem::Crescent, Rgb(0xF2C94C)},
        {"FlagModel_Peace", Field::Plain, Rgb(0x48B7E8), Rgb(0x48B7E8), Emblem::Ring, white},
    };
}

/// Cloth space: x from the pole (0) to the free edge, y from the bottom; the cloth sits at z = 0.
glm::vec3 At(float x, float y, float z = 0.0f) { return {x, kPoleHeight - kClothHeight + y, z}; }

void Cell(LowPolyMesh& m, float x0, float y0, float x1, float y1, glm::vec4 c) {
    // The normal points to -z, the side that faces the camera. Each cell brings its own four
    // corners, so neighbours can differ in colour with a sharp edge between them.
    m.Quad(0, At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1), {0, 0, -1}, c);
}

void AddField(LowPolyMesh& m, const FlagDef& f) {
    // A grid of cells, so the cloth has vertices across it to wave with.
    constexpr int cols = 6, rows = 4;
    // Six columns by four rows give square cells of 0.15 on a cloth of 0.9 by 0.6.
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            bool second = false;
            switch (f.field) {
            case Field::Plain: break;
            // Rows count from the bottom, so rows 0 and 1 take `b` and the upper half takes `a`.
            case Field::HorizontalBands: second = j < rows / 2; break;
            // Columns 2 and 3, the middle third, take `b`. The column count must stay divisible by
            // three for equal bands.
            case Field::VerticalBands: second = i >= cols / 3 && i < 2 * cols / 3; break;
            // Cell (0, 0), at the bottom beside the pole, takes `a`; the colour flips with each
            // step sideways or up.
            case Field::Checks: second = (i + j) % 2 == 1; break;
            }
            const float w = kClothWidth / cols, h = kClothHeight / rows;
            Cell(m, static_cast<float>(i) * w, static_cast<float>(j) * h, static_cast<float>(i + 1) * w,
                 static_cast<float>(j + 1) * h, second ? f.b : f.a);
        }
    }
}

void Polygon(LowPolyMesh& m, const std::vector<glm::vec2>& corners, glm::vec4 c) {
    const glm::vec2 centre{kClothWidth * 0.5f, kClothHeight * 0.5f};
    // A fan of triangles around the centre of the cloth, with the modulo joining the last corner
    // to the first. It fills concave outlines such as the star too, provided every corner can be
    // seen in a straight line from that centre.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 p = corners[i], q = corners[(i + 1) % corners.size()];
        m.Triangle(0, At(centre.x, centre.y, -0.01f), At(p.x, p.y, -0.01f), At(q.x, q.y, -0.01f), {0, 0, -1}, c);
    }
}

void AddEmblem(LowPolyMesh& m, const FlagDef& f) {
    const glm::vec2 c{kClothWidth * 0.5f, kClothHeight * 0.5f};
    // 0.6 * 0.32 = 0.192, well inside the half height of 0.3, so even the diamond at 1.1 * r stays
    // on the cloth.
    const float r = kClothHeight * 0.32f;
    // Emblems lie 0.01 in front of the background; in the same plane the two would flicker.
    const float z = -0.01f;
    switch (f.emblem) {
    case Emblem::None: break;
    case Emblem::Star: {
        std::vector<glm::vec2> star;
        // Corner i is taken from a ten-sided polygon whose radius alternates: 0.192 for even i,
        // the five tips, and 0.086 for odd i, the notches between them.
        for (int i = 0; i < 10; ++i) star.push_back(c + LowPolyMesh::RegularPolygon({0, 0}, i % 2 == 0 ? r : r * 0.45f, 10, 90.0f)[static_cast<std::size_t>(i)]);
        Polygon(m, star, f.emblemColor);
        break;
    }
    case Emblem::Disc: Polygon(m, LowPolyMesh::RegularPolygon(c, r, 12), f.emblemColor); break;
    case Emblem::Diamond: Polygon(m, LowPolyMesh::RegularPolygon(c, r * 1.1f, 4, 90.0f), f.emblemColor); break;
    case Emblem::Ring: {
        // Both polygons have corners at the same angles, so each pair of neighbours bounds one
        // quad. The middle is left open and the background shows through.
        const auto outer = LowPolyMesh::RegularPolygon(c, r, 12), inner = LowPolyMesh::RegularPolygon(c, r * 0.6f, 12);
        for (std::size_t i = 0; i < 12; ++i) {
            const std::size_t j = (i + 1) % 12;
            m.Quad(0, At(outer[i].x, outer[i].y, z), At(outer[j].x, outer[j].y, z), At(inner[j].x, inner[j].y, z),
                   At(inner[i].x, inner[i].y, z), {0, 0, -1}, f.emblemColor);
        }
        break;
    }
    case Emblem::Bolt:
        // The upper stroke ends at y 0.3 and the lower one starts at 0.32, so they overlap
        // slightly and the bolt has no gap at its kink.
        m.Quad(0, At(0.5f, 0.56f, z), At(0.62f, 0.56f, z), At(0.45f, 0.3f, z), At(0.35f, 0.3f, z), {0, 0, -1}, f.emblemColor);
        m.Quad(0, At(0.38f, 0.32f, z), At(0.58f, 0.32f, z), At(0.42f, 0.04f, z), At(0.36f, 0.04f, z), {0, 0, -1}, f.emblemColor);
        break;
    case Emblem::Mountain:
        m.Triangle(0, At(0.05f, 0.0f, z), At(0.4f, 0.5f, z), At(0.75f, 0.0f, z), {0, 0, -1}, f.emblemColor);
        m.Triangle(0, At(0.4f, 0.0f, z), At(0.68f, 0.38f, z), At(0.9f, 0.0f, z), {0, 0, -1}, f.emblemColor * 0.8f);
        // The snow cap is at 2 * z, one layer in front of the peak it covers. Its lower corners,
        // 0.31 and 0.49, follow the slopes at y 0.38, so it must move along with the first
        // triangle.
        m.Triangle(0, At(0.31f, 0.38f, 2 * z), At(0.4f, 0.5f, 2 * z), At(0.49f, 0.38f, 2 * z), {0, 0, -1}, Rgb(0xFFFFFF));
        break;
    case Emblem::Wave:
        for (int i = 0; i < 6; ++i) {
            const float x0 = kClothWidth * static_cast<float>(i) / 6.0f, x1 = kClothWidth * static_cast<float>(i + 1) / 6.0f;
            // The right-hand height of one strip uses the same formula as the left-hand height of
            // the next, so the crest has no steps. It starts at 0.25, is about 0.31 one strip on,
            // and stays within 0.19 to 0.31.
            const float y0 = 0.25f + 0.06f * std::sin(static_cast<float>(i) * 1.6f), y1 = 0.25f + 0.06f * std::sin(static_cast<float>(i + 1) * 1.6f);
            m.Quad(0, At(x0, 0.0f, z), At(x1, 0.0f, z), At(x1, y1, z), At(x0, y0, z), {0, 0, -1}, f.emblemColor);
        }
        break;
    case Emblem::Cross:
        m.Quad(0, At(0.0f, 0.24f, z), At(kClothWidth, 0.24f, z), At(kClothWidth, 0.36f, z), At(0.0f, 0.36f, z), {0, 0, -1}, f.emblemColor);
        // The upright is centred on x 0.36, not on the cloth's middle at 0.45, so the cross sits
        // nearer the pole.
        m.Quad(0, At(0.3f, 0.0f, z), At(0.42f, 0.0f, z), At(0.42f, kClothHeight, z), At(0.3f, kClothHeight, z), {0, 0, -1}, f.emblemColor);
        break;
    case Emblem::Crescent: {
        const auto outer = LowPolyMesh::RegularPolygon(c, r, 12, 90.0f);
        // Six of the twelve sides are used, corners 3 to 9, which makes half a ring.
        for (std::size_t i = 0; i < 6; ++i) {
            const glm::vec2 p = outer[i + 3], q = outer[(i + 4) % 12];
            // The inner edge is the outer one shrunk to 0.55 and moved 0.06 toward the pole. That
            // shift makes the band uneven: thinner where it faces the pole, thicker where it faces
            // the free edge.
            const glm::vec2 pi = c + (p - c) * 0.55f + glm::vec2(-0.06f, 0.0f), qi = c + (q - c) * 0.55f + glm::vec2(-0.06f, 0.0f);
            m.Quad(0, At(p.x, p.y, z), At(q.x, q.y, z), At(qi.x, qi.y, z), At(pi.x, pi.y, z), {0, 0, -1}, f.emblemColor);
        }
        break;
    }
    }
}

void BuildFlag(const FlagDef& def, engine::Object& root) {
    // Pole and cloth share this one material, and their colours come from the vertices. The lookup
    // needs Mat_Flag to be registered before a flag is built.
    auto material = std::vector<std::shared_ptr<engine::Material>>{engine::MaterialLibrary::Find("Mat_Flag")};
    LowPolyMesh pole(1);
    // The foot of the pole is at the root's origin, so a flag stands on whatever point its root is
    // placed at. The pole ends at 1.55, 0.05 above the cloth.
    pole.Box(0, {-0.025f, 0.0f, -0.025f}, {0.025f, kPoleHeight + 0.05f, 0.025f}, Rgb(0x30333A));
    engine::Object& poleObject = root.scene().CreateObject("Pole", &root);
    auto& poleRenderer = poleObject.AddComponent<engine::MeshRenderer>(pole.Build(), material);
    LowPolyMesh cloth(1);
    AddField(cloth, def);
    AddEmblem(cloth, def);
    // The cloth has its own object so that the mirroring below leaves the pole alone. A point at x
    // 0.9 lands at -0.9, while x = 0 stays on the pole.
    engine::Object& clothObject = root.scene().CreateObject("Cloth", &root);
    // The cloth trails behind the pole as the car drives toward +x.
    clothObject.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto& clothRenderer = clothObject.AddComponent<engine::MeshRenderer>(cloth.Build(), material);
    auto& flag = root.AddComponent<Flag>();
    // The two renderers must not be swapped: the cloth goes to `m_flagRenderer` and the pole to
    // `m_flagBarRenderer`.
    flag.m_flagRenderer = clothRenderer;
    flag.m_flagBarRenderer = poleRenderer;
}

}  // namespace

const std::vector<std::string>& FlagModelNames() {
    // Built on the first call and then reused; the order is that of Flags().
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FlagDef& f : Flags()) out.emplace_back(f.name);
        return out;
    }();
    return names;
}

void RegisterFlagModels() {
    for (const FlagDef& def : Flags()) {
        // Each template keeps its own copy of the definition, since the loop's list no longer
        // exists when a flag is built later.
        engine::Templates::Register(def.name, [def](engine::Object& root) { BuildFlag(def, root); });
    }
}

}  // namespace Tarvo
