#include "UI/IconStudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Vehicle/CarDisplay.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo {

namespace {

using Subject = IconRecipe::Subject;

/// Degrees: the camera turns to show the front and a little of the top of what has depth; flat things face it.
struct Pose {
    float yaw = 0.0f;
    float pitch = 0.0f;
    /// Share of the picture the subject spans, 0..1.
    float fill = 0.86f;
};

Pose PoseOf(Subject subject) {
    switch (subject) {
        case Subject::Car:
        case Subject::Paint: return {-28.0f, 14.0f, 0.92f};
        case Subject::Wheel: return {-22.0f, 6.0f, 0.84f};
        case Subject::Flag: return {-28.0f, 4.0f, 0.72f};
        case Subject::FlagCloth: return {0.0f, 0.0f, 0.94f};
        case Subject::Trail: return {0.0f, 0.0f, 0.86f};
    }
    return {};
}

constexpr float kFieldOfView = 20.0f;  // degrees: long enough a lens that the models keep their proportions
/// Bumped whenever the studio's own way of drawing changes, so cached pictures are made again.
constexpr std::uint64_t kStudioVersion = 1;

/// m: the path a trail icon is drawn along, a gentle S from the lower left to the upper right.
glm::vec3 SwooshAt(float t) {
    return {-1.0f + 2.0f * t, 0.35f * std::sin((t - 0.5f) * 3.4f), 0.0f};
}

void LayTrail(engine::Object& subject) {
    auto* trail = subject.GetComponentInChildren<engine::TrailRenderer>(true);
    if (trail == nullptr) return;
    // Bolder than on the road, where it is seen moving: half as wide again, and laid over the first two thirds of
    // its lifetime so the tail still shows its end colour before it fades out.
    trail->def.startWidth *= 1.5f;
    trail->def.endWidth = std::max(trail->def.endWidth * 1.5f, trail->def.startWidth * 0.3f);
    trail->def.minVertexDistance = 0.02f;
    constexpr int kSteps = 48;
    constexpr float kShownLife = 0.66f;
    // Laid up to the studio's time 0, so the newest end shows the start colour.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        subject.transform().SetPosition(SwooshAt(t));
        trail->Sample(-trail->def.time * kShownLife * (1.0f - t));
    }
}

template <class T>
void Mix(std::uint64_t& h, const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < count * sizeof(T); ++i) h = (h ^ bytes[i]) * 1099511628211ull;  // FNV-1a
}
template <class T>
void Mix(std::uint64_t& h, const T& value) {
    Mix(h, &value, 1);
}
void Mix(std::uint64_t& h, const std::string& text) { Mix(h, text.data(), text.size()); }
void Mix(std::uint64_t& h, const engine::Texture* texture) {
    if (texture == nullptr) return;
    Mix(h, texture->width());
    Mix(h, texture->image().pixels.data(), texture->image().pixels.size());
}

}  // namespace

IconStudio::IconStudio(int size) : size_(size), target_({size * 2, size * 2}) {
    // Without a context the null form, quietly: headless runs make studios for kept copies too.
    renderer_ = &scene_.AddSystem<engine::Renderer>(
        scene_, engine::RendererDef{.viewport = {size * 2, size * 2}, .headless = engine::GraphicsContext::Current() == nullptr});
    engine::Object& eye = scene_.CreateObject("Icon Camera");
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->drawSky = false;
    camera_->fieldOfView = kFieldOfView;
    camera_->nearClip = 0.5f;
    camera_->farClip = 200.0f;
    camera_->fogEnd = 0.0f;  // no fog
    engine::Object& sun = scene_.CreateObject("Icon Sun");
    sun.transform().SetEulerAngles({45.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
}

IconStudio::~IconStudio() = default;

bool IconStudio::drawsPixels() const { return renderer_->drawsPixels(); }

engine::Object& IconStudio::Build(const IconRecipe& recipe) {
    switch (recipe.subject) {
        case Subject::Car: return BuildCarDisplay(scene_, {.car = recipe.model, .wheel = recipe.wheel});
        case Subject::Paint:
            return BuildCarDisplay(scene_, {.car = recipe.car, .paint = recipe.model, .wheel = recipe.wheel});
        case Subject::FlagCloth: {
            engine::Object& root = scene_.CreateObject("Icon " + recipe.model);
            engine::Object* flag = scene_.Instantiate(recipe.model, &root);
            if (flag == nullptr) return root;
            // As the name tags show it: the cloth reading from the pole on the left, without the pole.
            if (engine::Object* pole = flag->Find("Pole")) pole->SetActive(false);
            if (engine::Object* cloth = flag->Find("Cloth")) cloth->transform().SetLocalScale(glm::vec3(1.0f));
            return root;
        }
        case Subject::Wheel:
        case Subject::Flag:
        case Subject::Trail: break;
    }
    engine::Object* model = scene_.Instantiate(recipe.model);
    if (model == nullptr) return scene_.CreateObject("Icon " + recipe.model);
    if (recipe.subject == Subject::Trail) LayTrail(*model);
    return *model;
}

void IconStudio::Frame(engine::Object& subject, const IconRecipe& recipe) {
    // The corners of everything drawn, in world space. A flag is framed on its cloth: the pole runs out of the
    // picture below, and the cloth reads as large as the nations' flags.
    std::vector<glm::vec3> corners;
    engine::Object* cloth = recipe.subject == Subject::Flag ? subject.Find("Cloth") : nullptr;
    for (const auto* r : (cloth != nullptr ? *cloth : subject).GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh || !r->object().activeInHierarchy()) continue;
        const engine::Bounds& b = r->mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            corners.push_back(glm::vec3(r->transform().localToWorld() * glm::vec4(local, 1.0f)));
        }
    }
    for (const auto* t : subject.GetComponentsInChildren<engine::TrailRenderer>()) {
        for (const auto& p : t->points()) {
            const float half = 0.5f * std::max(t->def.startWidth, t->def.endWidth);
            corners.push_back(p.position + glm::vec3(half, half, 0.0f));
            corners.push_back(p.position - glm::vec3(half, half, 0.0f));
        }
    }
    if (corners.empty()) corners.emplace_back(0.0f);
    glm::vec3 lo = corners.front(), hi = corners.front();
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const Pose pose = PoseOf(recipe.subject);
    engine::Transform& eye = camera_->transform();
    eye.SetEulerAngles({pose.pitch, pose.yaw, 0.0f});
    // The nearest distance at which every corner is inside the square picture, with the pose's margin.
    const float reach = std::tan(glm::radians(kFieldOfView * 0.5f)) * pose.fill;
    float distance = 0.0f;
    for (const glm::vec3& c : corners) {
        const glm::vec3 d = c - centre;
        const float x = glm::dot(d, eye.right()), y = glm::dot(d, eye.up()), z = glm::dot(d, eye.forward());
        distance = std::max(distance, std::max(std::abs(x), std::abs(y)) / reach - z);
    }
    // Off-centre boxes seen at an angle: centre the projected extents instead of the box.
    eye.SetPosition(centre - eye.forward() * std::max(distance, 1.0f));
    glm::vec2 min{1e9f}, max{-1e9f};
    for (const glm::vec3& c : corners) {
        const glm::vec3 view = glm::vec3(camera_->ViewMatrix() * glm::vec4(c, 1.0f));
        const glm::vec2 onScreen = glm::vec2(view) / view.z;
        min = glm::min(min, onScreen);
        max = glm::max(max, onScreen);
    }
    const glm::vec2 shift = (min + max) * 0.5f * std::max(distance, 1.0f);
    eye.SetPosition(eye.position() + eye.right() * shift.x + eye.up() * shift.y);
}

engine::ImageRgba IconStudio::Draw(const IconRecipe& recipe) {
    engine::Object& subject = Build(recipe);
    Frame(subject, recipe);
    renderer_->RenderToTarget(*camera_, target_);
    engine::ImageRgba picture = renderer_->ReadPixels(target_);
    scene_.Destroy(subject);
    scene_.FlushDestroyed();
    return picture.empty() ? picture : picture.HalfSize();
}

std::uint64_t IconStudio::ContentHash(const IconRecipe& recipe) {
    std::uint64_t h = 14695981039346656037ull;
    Mix(h, kStudioVersion);
    Mix(h, size_);
    Mix(h, static_cast<int>(recipe.subject));
    engine::Object& subject = Build(recipe);
    Frame(subject, recipe);
    Mix(h, camera_->transform().localToWorld());
    for (const auto* r : subject.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh || !r->object().activeInHierarchy()) continue;
        const engine::Mesh& m = *r->mesh;
        Mix(h, r->transform().localToWorld());
        Mix(h, m.vertices().data(), m.vertices().size());
        Mix(h, m.colors().data(), m.colors().size());
        Mix(h, m.uvs().data(), m.uvs().size());
        for (int s = 0; s < m.subMeshCount(); ++s) Mix(h, m.triangles(s).data(), m.triangles(s).size());
        for (const auto& material : r->materials) {
            if (!material) continue;
            Mix(h, material->name());
            Mix(h, material->color());
            Mix(h, material->mainTexture());
        }
    }
    for (const auto* t : subject.GetComponentsInChildren<engine::TrailRenderer>()) {
        const engine::TrailDef& d = t->def;  // field by field: the struct has padding
        for (const float v : {d.time, d.startWidth, d.endWidth}) Mix(h, v);
        Mix(h, d.startColor);
        Mix(h, d.endColor);
        for (const auto& p : t->points()) Mix(h, p);
    }
    scene_.Destroy(subject);
    scene_.FlushDestroyed();
    return h;
}

}  // namespace Tarvo
