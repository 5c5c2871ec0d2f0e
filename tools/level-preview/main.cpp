// tarvo-level FILE --out PNG [--width W] [--height H]: a side view of a whole level file, drawn headless.
// The ground profile (as the terrain builder samples it, without its jitter), the lowered start zone of races
// against opponents, the checkpoint, the diamonds, any other placed template (obstacles), the finish line and
// the marked momentum climbs and drops, in the level's own environment colours, at one scale for both axes so
// slopes read true.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Core/GameTemplates.h"
#include "World/Environments/EnviroLook.h"
#include "World/LevelFile.h"
#include "engine/core/Log.h"
#include "engine/render/ImageRgba.h"

namespace {

struct Options {
    std::string file;
    std::string out;
    int width = 800;
    int height = 200;
};

void Usage() {
    std::fprintf(stderr, "usage: tarvo-level FILE --out PNG [--width W] [--height H]\n");
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) o.out = argv[++i];
        else if (a == "--width" && hasValue) o.width = std::atoi(argv[++i]);
        else if (a == "--height" && hasValue) o.height = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-' && o.file.empty()) o.file = a;
        else return false;
    }
    return !o.file.empty() && !o.out.empty() && o.width >= 64 && o.height >= 32 && o.width <= 8192 &&
           o.height <= 8192;
}

using Rgba = glm::vec4;

/// A canvas in world metres: world (x, y) maps to pixels at one scale for both axes.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Rgba(0.0f)) {}

    void Frame(float x0, float x1, float y0, float y1) {
        const float margin = 6.0f;
        scale_ = std::min((static_cast<float>(w_) - 2 * margin) / (x1 - x0), (static_cast<float>(h_) - 2 * margin) / (y1 - y0));
        // Centre horizontally, sit the lowest point near the bottom.
        ox_ = margin + 0.5f * (static_cast<float>(w_) - 2 * margin - scale_ * (x1 - x0)) - scale_ * x0;
        oy_ = static_cast<float>(h_) - margin + scale_ * y0;
    }
    float Px(float x) const { return ox_ + scale_ * x; }
    float Py(float y) const { return oy_ - scale_ * y; }
    float scale() const { return scale_; }
    int width() const { return w_; }
    int height() const { return h_; }

    void Blend(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        Rgba& p = px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
        p = glm::vec4(glm::mix(glm::vec3(p), glm::vec3(c), c.a), 1.0f);
    }
    /// Pixel rectangle [x0, x1) × [y0, y1).
    void Rect(float x0, float y0, float x1, float y1, Rgba c) {
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) Blend(x, y, c);
    }
    /// A line in pixels, `thick` pixels wide.
    void Line(glm::vec2 a, glm::vec2 b, float thick, Rgba c) {
        const float len = glm::length(b - a);
        const int steps = std::max(1, static_cast<int>(len * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
            Rect(p.x - thick * 0.5f, p.y - thick * 0.5f, p.x + thick * 0.5f, p.y + thick * 0.5f, c);
        }
    }
    /// A filled diamond shape of radius r pixels.
    void Gem(glm::vec2 c, float r, Rgba fill) {
        for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
            for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x)
                if (std::abs(static_cast<float>(x) - c.x) + std::abs(static_cast<float>(y) - c.y) <= r) Blend(x, y, fill);
    }

    engine::ImageRgba Image() const {
        engine::ImageRgba image;
        image.width = w_;
        image.height = h_;
        image.pixels.reserve(px_.size() * 4);
        for (const Rgba& p : px_) {
            for (int i = 0; i < 3; ++i)
                image.pixels.push_back(static_cast<std::uint8_t>(std::clamp(p[i], 0.0f, 1.0f) * 255.0f + 0.5f));
            image.pixels.push_back(255);
        }
        return image;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
    float scale_ = 1.0f, ox_ = 0.0f, oy_ = 0.0f;
};

struct Run {
    std::string kind;
    float from = 0.0f, to = 0.0f;
};

/// The marked runs a level file may carry for its authors ("authoring": { "runs": [...] }); the game ignores them.
std::vector<Run> ReadRuns(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const auto root = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<Run> runs;
    if (root.is_discarded() || !root.contains("authoring")) return runs;
    const auto& authoring = root.at("authoring");
    if (!authoring.is_object() || !authoring.contains("runs") || !authoring.at("runs").is_array()) return runs;
    for (const auto& r : authoring.at("runs")) {
        if (!r.is_object() || !r.contains("from") || !r.contains("to") || !r.at("from").is_number() || !r.at("to").is_number())
            continue;
        const auto kind = r.find("kind");
        runs.push_back({kind != r.end() && kind->is_string() ? kind->get<std::string>() : std::string(),
                        r.at("from").get<float>(), r.at("to").get<float>()});
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        Usage();
        return 2;
    }
    engine::Log::SetEcho(false);
    // Every template the game knows, so that the file is checked as the game checks it.
    if (const Tarvo::ContentResult templates = Tarvo::GameTemplates::RegisterAll(); !templates.ok()) {
        std::fprintf(stderr, "tarvo-level: %s\n", templates.error.c_str());
        return 1;
    }
    std::string error;
    const auto level = Tarvo::LevelFile::Load(o.file, error);
    if (!level) {
        std::fprintf(stderr, "tarvo-level: %s\n", error.c_str());
        return 1;
    }
    const Tarvo::EnviroLook& look = Tarvo::EnviroLook::For(level->enviroType);
    const auto runs = ReadRuns(o.file);

    // The profile, sampled as the terrain builder samples it.
    const int n = level->nbSubDiv;
    std::vector<glm::vec2> ground;
    ground.reserve(static_cast<std::size_t>(n) + 3);
    const float h0 = level->curve.Evaluate(0.0f) * level->yScale + level->yOffset;
    // The lowered start zone of races against opponents (its corners are absolute x values).
    ground.push_back({-50.0f, h0 - 25.0f});
    ground.push_back({-42.5f, h0 - 25.0f});
    for (int j = 0; j <= n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n);
        ground.push_back({level->xOffset + t * level->xScale, level->curve.Evaluate(t) * level->yScale + level->yOffset});
    }
    float lo = ground.front().y, hi = ground.front().y;
    for (const glm::vec2& p : ground) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    for (const auto& obj : level->objects) hi = std::max(hi, obj.position.y + 4.0f);
    const float x0 = -52.0f, x1 = level->xOffset + level->xScale + 4.0f;
    Canvas canvas(o.width, o.height);
    canvas.Frame(x0, x1, lo - 4.0f, hi + 8.0f);

    // Sky: the environment's gradient, top to horizon.
    for (int y = 0; y < canvas.height(); ++y) {
        const float f = static_cast<float>(y) / static_cast<float>(canvas.height() - 1);
        const Rgba c = glm::mix(look.sky.top, look.sky.horizon, f);
        for (int x = 0; x < canvas.width(); ++x) canvas.Blend(x, y, Rgba(glm::vec3(c), 1.0f));
    }
    // Ground: wall tone below, road tone on top, a darker edge line.
    const auto heightAt = [&](float px) {
        const float wx = (px - canvas.Px(0.0f)) / canvas.scale();
        if (wx < ground.front().x || wx > ground.back().x) return -1.0f;
        const auto it = std::lower_bound(ground.begin(), ground.end(), wx, [](const glm::vec2& p, float x) { return p.x < x; });
        if (it == ground.begin()) return canvas.Py(it->y);
        const glm::vec2 a = *(it - 1), b = *it;
        const float u = b.x > a.x ? (wx - a.x) / (b.x - a.x) : 0.0f;
        return canvas.Py(glm::mix(a.y, b.y, u));
    };
    const Rgba wall = glm::mix(look.ground[4].low, look.ground[4].high, 0.5f);
    const Rgba road = glm::mix(look.ground[0].low, look.ground[0].high, 0.6f);
    const Rgba slope = glm::mix(look.ground[3].low, look.ground[3].high, 0.5f);
    for (int x = 0; x < canvas.width(); ++x) {
        const float top = heightAt(static_cast<float>(x) + 0.5f);
        if (top < 0.0f) continue;
        const float roadPx = std::max(2.0f, 0.5f * canvas.scale());
        canvas.Rect(static_cast<float>(x), top, static_cast<float>(x + 1), top + roadPx, Rgba(glm::vec3(road), 1.0f));
        canvas.Rect(static_cast<float>(x), top + roadPx, static_cast<float>(x + 1), top + roadPx + std::max(2.0f, 3.0f * canvas.scale()),
                    Rgba(glm::vec3(slope), 1.0f));
        canvas.Rect(static_cast<float>(x), top + roadPx + std::max(2.0f, 3.0f * canvas.scale()), static_cast<float>(x + 1),
                    static_cast<float>(canvas.height()), Rgba(glm::vec3(wall), 1.0f));
    }
    // Marked runs: orange over momentum climbs, violet over drops; walked by pixel column, so any span ends.
    for (const Run& r : runs) {
        const Rgba c = r.kind == "momentum" ? Rgba(1.0f, 0.55f, 0.1f, 1.0f) : Rgba(0.6f, 0.3f, 0.9f, 1.0f);
        const float first = std::max(canvas.Px(r.from), 0.0f), last = std::min(canvas.Px(r.to), static_cast<float>(canvas.width()));
        for (float px = first; px < last; px += 0.5f) {
            const float wx = (px - canvas.Px(0.0f)) / canvas.scale();
            const float t = (wx - level->xOffset) / level->xScale;
            const float wy = level->curve.Evaluate(t) * level->yScale + level->yOffset;
            canvas.Rect(canvas.Px(wx) - 1.0f, canvas.Py(wy) - 2.0f, canvas.Px(wx) + 1.0f, canvas.Py(wy) + 1.0f, c);
        }
    }
    const float u = std::max(1.0f, canvas.scale());  // one metre in pixels, at least a pixel
    // Start: the spawn point.
    {
        const glm::vec2 s{canvas.Px(level->vehicleSpawner.x), canvas.Py(level->vehicleSpawner.y)};
        canvas.Rect(s.x - 1.5f * u, s.y - 1.0f * u, s.x + 1.5f * u, s.y, Rgba(0.9f, 0.15f, 0.1f, 1.0f));
    }
    // Placed templates.
    for (const auto& obj : level->objects) {
        const glm::vec2 p{canvas.Px(obj.position.x), canvas.Py(obj.position.y)};
        if (obj.templateName == "Checkpoint") {
            canvas.Line(p, {p.x, p.y - std::max(14.0f, 5.0f * u)}, 2.0f, Rgba(0.95f, 0.95f, 0.95f, 1.0f));
            canvas.Rect(p.x - 1.0f, p.y - std::max(14.0f, 5.0f * u), p.x + std::max(9.0f, 3.0f * u),
                        p.y - std::max(14.0f, 5.0f * u) + std::max(5.0f, 1.0f * u), Rgba(0.15f, 0.55f, 0.95f, 1.0f));
        } else if (obj.templateName == "Diamond") {
            canvas.Gem(p, std::max(3.5f, 0.7f * u), Rgba(0.1f, 0.3f, 0.5f, 1.0f));
            canvas.Gem(p, std::max(2.5f, 0.5f * u), Rgba(0.3f, 0.9f, 1.0f, 1.0f));
        } else {  // an obstacle or any other placed template
            canvas.Rect(p.x - std::max(3.0f, u), p.y - std::max(6.0f, 2.0f * u), p.x + std::max(3.0f, u), p.y,
                        Rgba(0.55f, 0.3f, 0.15f, 1.0f));
        }
    }
    // Finish: a chequered flag on a pole.
    {
        const glm::vec2 f{canvas.Px(level->arrival.x), canvas.Py(level->arrival.y)};
        const float pole = std::max(18.0f, 6.0f * u);
        canvas.Line({f.x, f.y + 1.0f * u}, {f.x, f.y - pole}, 2.0f, Rgba(0.2f, 0.2f, 0.2f, 1.0f));
        const float cell = std::max(2.0f, 0.8f * u);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                const bool dark = (i + j) % 2 == 0;
                canvas.Rect(f.x + 1.0f + static_cast<float>(i) * cell, f.y - pole + static_cast<float>(j) * cell,
                            f.x + 1.0f + static_cast<float>(i + 1) * cell, f.y - pole + static_cast<float>(j + 1) * cell,
                            dark ? Rgba(0.05f, 0.05f, 0.05f, 1.0f) : Rgba(1.0f));
            }
    }
    // Scale bar: 50 m ticks along the bottom.
    for (float wx = 0.0f; wx <= level->xOffset + level->xScale; wx += 50.0f) {
        const float px = canvas.Px(wx);
        canvas.Rect(px, static_cast<float>(canvas.height() - 5), px + 1.0f, static_cast<float>(canvas.height()), Rgba(1.0f, 1.0f, 1.0f, 0.8f));
    }
    if (!canvas.Image().SavePng(o.out)) return 1;
    std::printf("%s: %s, %.0f m, %d keys, %zu objects -> %s\n", level->name.c_str(), look.name.c_str(), static_cast<double>(level->xScale),
                level->curve.length(), level->objects.size(), o.out.c_str());
    return 0;
}
