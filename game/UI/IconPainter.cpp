/*
 * Paints the interface's icons in code, as square RGBA pictures of a requested size. A name is
 * looked up in a table of painter functions; the one found lays shapes on a Canvas from back to
 * front, and the finished pixels are moved out. Shapes are functions giving the signed distance
 * from a point to an edge, so they combine by simple minimum and maximum and get smooth edges at
 * any size. Coordinates run from -1 to 1 on both axes, and whatever passes those limits, outline
 * included, is cut off.
 */
#include "UI/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/glm.hpp>

#include "UI/UiLook.h"

namespace Tarvo {

namespace {

/// Signed distance in icon units (the icon spans -1..1, y up): negative inside.
using Shape = std::function<float(glm::vec2)>;

/// Darker and lighter shades of the look's colours: the rim and the highlight of a flat shape.
glm::vec4 Deep(glm::vec4 c) { return {c.r * 0.78f, c.g * 0.72f, c.b * 0.72f, c.a}; }
// Halfway to white; the alpha is mixed as well, so it also moves halfway to 1.
glm::vec4 Light(glm::vec4 c) { return glm::mix(c, glm::vec4(1.0f), 0.5f); }

// The colours are the UI look's, by role.
namespace Palette = UiLook::Palette;
const glm::vec4 kOutline = Palette::kOutline;
const glm::vec4 kGold = Palette::kCoin, kGoldDeep = Deep(Palette::kCoin), kGoldLight = Light(Palette::kCoin);
const glm::vec4 kTeal = Palette::kTicket, kTealDeep = Deep(Palette::kTicket);
const glm::vec4 kGreen = Palette::kSuccess;
const glm::vec4 kSteel = Palette::kTextDim;
const glm::vec4 kRed = Palette::kDanger, kRedDeep = Deep(Palette::kDanger);
const glm::vec4 kBlue = Palette::kSecondary, kBlueDeep = Deep(Palette::kSecondary);
const glm::vec4 kWhite = Palette::kText;
// In icon units, so the outline scales with the picture: at 128 pixels a unit is 64 pixels and the
// outline is about 5.8 wide.
constexpr float kOutlineWidth = 0.09f;

Shape Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
/// A box of half size `h` with corners rounded by `r`.
Shape Box(glm::vec2 c, glm::vec2 h, float r = 0.0f) {
    // The inner box, shrunk by `r`, is measured first and the radius taken off at the end, so `r`
    // must not exceed the smaller half size. For h = (0.8, 0.5), r = 0.1 and the point (1, 0), q
    // is (0.3, -0.4) and the result 0.3 - 0.1 = 0.2.
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - (h - glm::vec2(r));
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}
/// A thick line with round ends.
Shape Segment(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // The nearest point along the line, held between the ends, which is what rounds them. `a`
        // and `b` must differ, or this divides zero by zero.
        const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * t) - r;
    };
}
/// Any simple polygon (corners in order).
Shape Polygon(std::vector<glm::vec2> v) {
    // Takes the distance to the nearest edge and finds the side by counting crossings, so the
    // corners may run either way round. Needs at least one corner, and no two neighbours may
    // coincide, since each edge's squared length is a divisor.
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // An edge counts only when the point's height lies between its ends, with one end
            // included and the other not, so a corner shared by two edges is not counted twice.
            // Each crossing flips inside and outside.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        // Distances stay squared through the loop, so one square root is enough.
        return sign * std::sqrt(d);
    };
}
// The nearest part wins. An empty list yields a huge distance, which paints nothing.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        float d = 1e9f;
        for (const Shape& s : parts) d = std::min(d, s(p));
        return d;
    };
}
// Inside `a` and outside `b`. A ring of radii 0.54 and 0.44 gives max(-0.05, -0.05) = -0.05 at
// radius 0.49, the middle of its band.
Shape Minus(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
// Turns the sampled point backwards, so the shape turns counter-clockwise for positive degrees.
// The pivot is the icon's centre, not the shape's own, and distances are unchanged.
Shape Rotated(Shape s, float degrees) {
    const float c = std::cos(glm::radians(degrees)), n = std::sin(glm::radians(degrees));
    return [=](glm::vec2 p) { return s({c * p.x + n * p.y, -n * p.x + c * p.y}); };
}
// Corners alternate between the outer and inner radius, starting with a tip straight up. Five
// points give ten corners, 36 degrees apart.
std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / static_cast<float>(points));
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

/// A picture being painted: shapes laid one over the other.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), image_{size, size, {}} {
        // All zeros: the picture starts fully transparent, four bytes to a pixel.
        image_.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    }
    /// The shape with the common outline round it.
    void Outlined(const Shape& shape, glm::vec4 fill) { Paint(shape, fill, kOutlineWidth); }
    /// The shape alone (details inside an outlined one).
    void Fill(const Shape& shape, glm::vec4 color) { Paint(shape, color, 0.0f); }

    // Moves the pixels out, so this is the last call on a canvas.
    engine::ImageRgba Take() { return std::move(image_); }

private:
    /// One distance per pixel serves the outline (the shape grown by `outline`) and the fill over it.
    /// Tiles whose centre lies farther from the shape than their corners do are skipped whole: every distance
    /// here changes by at most the distance moved, so nothing of the shape can reach into them.
    void Paint(const Shape& shape, glm::vec4 color, float outline) {
        constexpr int kTile = 8;
        const float pixel = 2.0f / static_cast<float>(size_);
        // Half a tile's diagonal is 8 × 0.7071 / 2 × 2 = 5.66 pixels, and one more covers the soft
        // edge. At size 64 a pixel is 0.03125 units, so a plain fill reaches about 0.21 and an
        // outlined one 0.30.
        const float reach = outline + pixel * (static_cast<float>(kTile) * 0.7072f + 1.0f);
        for (int ty = 0; ty < size_; ty += kTile) {
            for (int tx = 0; tx < size_; tx += kTile) {
                if (shape(At(static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f)) > reach) continue;
                // The limits trim the last tiles when the size is not a multiple of 8.
                for (int y = ty; y < std::min(ty + kTile, size_); ++y) {
                    for (int x = tx; x < std::min(tx + kTile, size_); ++x) PaintPixel(x, y, shape(At(x + 0.5f, y + 0.5f)), color, outline);
                }
            }
        }
    }
    /// Icon units of a point in pixels (x right, y down).
    glm::vec2 At(float x, float y) const {
        const float pixel = 2.0f / static_cast<float>(size_);
        // Flips y, since rows run downwards while shapes are drawn with y up. The top left corner
        // becomes (-1, 1).
        return {x * pixel - 1.0f, 1.0f - y * pixel};
    }
    // Coverage falls from 1 to 0 across one pixel centred on the edge: half a pixel inside is
    // full, on the edge 0.5, half a pixel outside nothing. The outline is laid as the whole grown
    // shape, not as a ring, so the fill's soft edge blends into the outline and not into the
    // background.
    void PaintPixel(int x, int y, float d, glm::vec4 color, float outline) {
        const float pixel = 2.0f / static_cast<float>(size_);
        if (d - outline > pixel) return;
        if (outline > 0.0f) Over(x, y, kOutline, std::clamp(0.5f - (d - outline) / pixel, 0.0f, 1.0f));
        const float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
        if (coverage > 0.0f) Over(x, y, color, coverage);
    }
    // Blends over what is already there, with colours stored unmultiplied by alpha, hence the
    // division by the resulting alpha. Half coverage of an opaque colour on an empty pixel keeps
    // the full colour and stores alpha 128. Colour parts must lie in 0..1 to fit a byte.
    void Over(int x, int y, glm::vec4 c, float coverage) {
        std::uint8_t* px = &image_.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)) * 4];
        const float a = c.a * coverage, below = static_cast<float>(px[3]) / 255.0f;
        const float out = a + below * (1.0f - a);
        for (int k = 0; k < 3; ++k) {
            const float under = static_cast<float>(px[k]) / 255.0f;
            const float v = out > 0.0f ? (c[k] * a + under * below * (1.0f - a)) / out : 0.0f;
            px[k] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
        px[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }

    int size_;
    engine::ImageRgba image_;
};

void Coin(Canvas& c) {
    c.Outlined(Circle({0, 0}, 0.78f), kGoldDeep);
    // Raised by 0.06 and smaller, which leaves the dark rim 0.02 wide at the top and 0.14 at the
    // bottom, like a lit thickness.
    c.Fill(Circle({0.0f, 0.06f}, 0.7f), kGold);
    c.Fill(Minus(Circle({0, 0.04f}, 0.54f), Circle({0, 0.04f}, 0.44f)), kGoldDeep);
    c.Fill(Polygon(Star({0.0f, 0.04f}, 0.34f, 0.15f, 5)), kGoldLight);
}

void Ticket(Canvas& c) {
    const Shape body = Minus(Box({0, 0}, {0.86f, 0.5f}, 0.12f),
                             Union({Circle({-0.86f, 0}, 0.17f), Circle({0.86f, 0}, 0.17f)}));
    c.Outlined(Rotated(body, -14.0f), kTealDeep);
    // The notches are larger here than in the body (0.25 against 0.17), so the dark rim follows
    // them too. Every part takes the same -14 degrees to stay aligned.
    c.Fill(Rotated(Minus(Box({0, 0.05f}, {0.78f, 0.38f}, 0.08f), Union({Circle({-0.86f, 0}, 0.25f), Circle({0.86f, 0}, 0.25f)})), -14.0f),
           kTeal);
    // Skip: two chevrons.
    for (const float x : {-0.22f, 0.16f}) {
        c.Fill(Rotated(Union({Segment({x - 0.1f, 0.22f}, {x + 0.12f, 0.0f}, 0.075f), Segment({x + 0.12f, 0.0f}, {x - 0.1f, -0.22f}, 0.075f)}), -14.0f),
               kWhite);
    }
}

void Cup(Canvas& c) {
    const Shape bowl = Intersect(Circle({0.0f, 0.28f}, 0.56f), Box({0, 0.48f}, {0.56f, 0.42f}));
    const Shape handles = Union({Minus(Circle({-0.52f, 0.46f}, 0.24f), Circle({-0.52f, 0.46f}, 0.12f)),
                                 Minus(Circle({0.52f, 0.46f}, 0.24f), Circle({0.52f, 0.46f}, 0.12f))});
    const Shape stem = Box({0.0f, -0.36f}, {0.1f, 0.2f});
    const Shape base = Box({0.0f, -0.66f}, {0.38f, 0.13f}, 0.06f);
    // Joined before outlining, so no dark line runs where the handles enter the bowl; the inner
    // halves of their rings vanish into it.
    c.Outlined(Union({bowl, handles, stem, base}), kGoldDeep);
    c.Fill(Intersect(Circle({0.0f, 0.32f}, 0.5f), Box({0, 0.52f}, {0.5f, 0.36f})), kGold);
    c.Fill(Box({0.0f, -0.64f}, {0.32f, 0.07f}, 0.04f), kGold);
    c.Fill(Polygon(Star({0.0f, 0.42f}, 0.22f, 0.1f, 5)), kGoldLight);
}

void Crown(Canvas& c) {
    const Shape points = Polygon({{-0.72f, -0.38f}, {-0.8f, 0.42f}, {-0.38f, 0.06f}, {0.0f, 0.6f},
                                  {0.38f, 0.06f}, {0.8f, 0.42f}, {0.72f, -0.38f}});
    // The side tips reach 0.8 + 0.11, and the outline adds 0.09: exactly the picture's edge, so
    // they cannot move outwards.
    const Shape tips = Union({Circle({-0.8f, 0.46f}, 0.11f), Circle({0.0f, 0.64f}, 0.11f), Circle({0.8f, 0.46f}, 0.11f)});
    const Shape band = Box({0.0f, -0.5f}, {0.74f, 0.16f}, 0.05f);
    c.Outlined(Union({points, tips, band}), kGoldDeep);
    c.Fill(Polygon({{-0.64f, -0.34f}, {-0.7f, 0.28f}, {-0.36f, -0.02f}, {0.0f, 0.48f}, {0.36f, -0.02f}, {0.7f, 0.28f}, {0.64f, -0.34f}}),
           kGold);
    for (const float x : {-0.42f, 0.0f, 0.42f}) c.Fill(Circle({x, -0.5f}, 0.09f), x == 0.0f ? kRed : kBlue);
}

void Lock(Canvas& c) {
    const Shape shackle = Intersect(Minus(Circle({0.0f, 0.2f}, 0.48f), Circle({0.0f, 0.2f}, 0.3f)), Box({0.0f, 0.5f}, {0.6f, 0.5f}));
    // Straight legs as wide as the ring's band (0.30 to 0.48 from the middle) carry the arch down
    // without curving inwards.
    const Shape legs = Union({Box({-0.39f, 0.12f}, {0.09f, 0.12f}), Box({0.39f, 0.12f}, {0.09f, 0.12f})});
    c.Outlined(Union({shackle, legs}), kSteel);
    // Laid after the shackle so that the body covers the lower ends of its legs.
    c.Outlined(Box({0.0f, -0.36f}, {0.66f, 0.46f}, 0.12f), kGoldDeep);
    c.Fill(Box({0.0f, -0.32f}, {0.58f, 0.38f}, 0.08f), kGold);
    c.Fill(Union({Circle({0.0f, -0.24f}, 0.13f), Polygon({{-0.08f, -0.28f}, {0.08f, -0.28f}, {0.12f, -0.58f}, {-0.12f, -0.58f}})}),
           kOutline);
}

void Tick(Canvas& c) {
    c.Outlined(Circle({0, 0}, 0.78f), kGreen);
    c.Fill(Union({Segment({-0.38f, 0.02f}, {-0.1f, -0.28f}, 0.11f), Segment({-0.1f, -0.28f}, {0.42f, 0.3f}, 0.11f)}), kWhite);
}

void Video(Canvas& c) {
    c.Outlined(Box({0.0f, 0.0f}, {0.82f, 0.6f}, 0.18f), kRedDeep);
    c.Fill(Box({0.0f, 0.04f}, {0.74f, 0.5f}, 0.13f), kRed);
    c.Fill(Polygon({{-0.2f, 0.32f}, {0.36f, 0.02f}, {-0.2f, -0.28f}}), kWhite);
}

void Badge(Canvas& c) {
    const Shape ribbons = Union({Polygon({{-0.42f, -0.2f}, {-0.1f, -0.3f}, {-0.22f, -0.92f}, {-0.36f, -0.74f}, {-0.56f, -0.8f}}),
                                 Polygon({{0.42f, -0.2f}, {0.1f, -0.3f}, {0.22f, -0.92f}, {0.36f, -0.74f}, {0.56f, -0.8f}})});
    c.Outlined(ribbons, kRed);
    // Painted over the ribbons to hide their upper ends.
    c.Outlined(Circle({0.0f, 0.16f}, 0.6f), kBlueDeep);
    c.Fill(Circle({0.0f, 0.2f}, 0.52f), kBlue);
    c.Fill(Polygon(Star({0.0f, 0.18f}, 0.38f, 0.16f, 5)), kGold);
}

void Notification(Canvas& c) {
    c.Outlined(Circle({0, 0}, 0.74f), kRed);
    c.Fill(Union({Segment({0.0f, 0.4f}, {0.0f, -0.06f}, 0.11f), Circle({0.0f, -0.36f}, 0.12f)}), kWhite);
}

void Gift(Canvas& c) {
    // Each loop turns about the icon's centre, which also moves it: the left one's middle goes
    // from (-0.24, 0.62) to about (-0.50, 0.43).
    const Shape bow = Union({Rotated(Box({-0.24f, 0.62f}, {0.24f, 0.13f}, 0.12f), 28.0f),
                             Rotated(Box({0.24f, 0.62f}, {0.24f, 0.13f}, 0.12f), -28.0f)});
    c.Outlined(Union({bow, Box({0.0f, 0.3f}, {0.8f, 0.16f}, 0.05f), Box({0.0f, -0.32f}, {0.68f, 0.46f}, 0.05f)}), kRedDeep);
    c.Fill(Box({0.0f, -0.3f}, {0.6f, 0.4f}, 0.03f), kRed);
    c.Fill(Box({0.0f, 0.32f}, {0.72f, 0.1f}, 0.03f), kRed);
    // The bow is filled again in gold over its first dark red, so only its outline remains from
    // the earlier pass.
    c.Fill(Union({Box({0.0f, -0.04f}, {0.12f, 0.7f}), bow}), kGold);
}

/// A speaker facing right, and a red cross over its sound when off.
void Speaker(Canvas& c, bool on) {
    c.Outlined(Polygon({{-0.7f, -0.24f}, {-0.36f, -0.24f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.36f, 0.24f}, {-0.7f, 0.24f}}),
               kWhite);
    if (!on) {
        c.Outlined(Union({Segment({0.28f, 0.26f}, {0.74f, -0.26f}, 0.09f), Segment({0.28f, -0.26f}, {0.74f, 0.26f}, 0.09f)}),
                   kRed);
        // The cross takes the place of the sound waves, so these are left out.
        return;
    }
    // Keeps only what lies right of x = 0.1, turning the full rings into arcs.
    const Shape right = Box({0.6f, 0.0f}, {0.5f, 1.0f});
    for (const float r : {0.36f, 0.62f}) {
        c.Outlined(Intersect(Minus(Circle({0.02f, 0.0f}, r + 0.08f), Circle({0.02f, 0.0f}, r - 0.04f)), right), kWhite);
    }
}
// The icon table holds plain functions taking just a canvas, so each state needs its own wrapper.
void SoundOn(Canvas& c) { Speaker(c, true); }
void SoundOff(Canvas& c) { Speaker(c, false); }

/// A phone shaking between two pairs of marks, and struck through in red when off.
void Phone(Canvas& c, bool on) {
    c.Outlined(Box({0.0f, 0.0f}, {0.32f, 0.62f}, 0.1f), kWhite);
    c.Fill(Box({0.0f, 0.04f}, {0.22f, 0.44f}, 0.04f), kBlueDeep);
    for (const float side : {-1.0f, 1.0f}) {
        c.Outlined(Union({Segment({side * 0.52f, 0.3f}, {side * 0.52f, -0.3f}, 0.06f),
                          Segment({side * 0.72f, 0.18f}, {side * 0.72f, -0.18f}, 0.06f)}),
                   on ? kWhite : kSteel);
    }
    // Laid last, so the stroke crosses both the phone and the marks.
    if (!on) c.Outlined(Segment({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.09f), kRed);
}
void VibrationOn(Canvas& c) { Phone(c, true); }
void VibrationOff(Canvas& c) { Phone(c, false); }

void StarIcon(Canvas& c) {
    c.Outlined(Polygon(Star({0.0f, 0.0f}, 0.86f, 0.38f, 5)), kGoldDeep);
    c.Fill(Polygon(Star({0.0f, 0.04f}, 0.72f, 0.32f, 5)), kGold);
    c.Fill(Polygon(Star({-0.06f, 0.14f}, 0.3f, 0.13f, 5)), kGoldLight);
}

struct Painted {
    std::string_view name;
    void (*paint)(Canvas&);
};

// Pairs each name with its painter. An icon missing from this table is neither listed by Names nor
// painted, and the order here is the order of Names.
constexpr Painted kIcons[] = {
    {IconPainter::kCoin, Coin},   {IconPainter::kSkipTicket, Ticket}, {IconPainter::kCup, Cup},
    {IconPainter::kCrown, Crown}, {IconPainter::kLock, Lock},         {IconPainter::kTick, Tick},
    {IconPainter::kRewardedVideo, Video}, {IconPainter::kMissionBadge, Badge}, {IconPainter::kNotificationBadge, Notification},
    {IconPainter::kGift, Gift},   {IconPainter::kSoundOn, SoundOn},   {IconPainter::kSoundOff, SoundOff},
    {IconPainter::kVibrationOn, VibrationOn}, {IconPainter::kVibrationOff, VibrationOff}, {IconPainter::kStar, StarIcon},
};

}  // namespace

const std::vector<std::string_view>& IconPainter::Names() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Painted& p : kIcons) out.push_back(p.name);
        return out;
    }();
    return names;
}

// The name must match exactly; an unknown one gives a default-constructed image. `size` is the
// side in pixels and must be positive. Each call paints afresh, and nothing is cached here.
engine::ImageRgba IconPainter::Paint(std::string_view name, int size) {
    for (const Painted& p : kIcons) {
        if (p.name != name) continue;
        Canvas canvas(size);
        p.paint(canvas);
        return canvas.Take();
    }
    return {};
}

}  // namespace Tarvo
