/*
 * Turns a scene into frames of background, world and overlay passes and gives them to a backend,
 * first for cameras with a target texture, then for the screen. BuildFrame refills the shared
 * frame_ and the draw lists its passes point to, so each frame has to be submitted before the next
 * is built. Meshes become draw items directly; trails, particles, text and sprites append geometry
 * to world_, and AddListItems makes items from the resulting commands. SortWorld then orders the
 * world pass by queue and depth.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

constexpr int kTransparentQueues = 2500;  // queues from here up blend and sort back to front

// A GL backend is used if a context is current and the backend reports ready. In other cases the
// null backend stands in, so backend_ is not null and callers need no test for it.
std::unique_ptr<RenderBackend> MakeBackend(bool headless) {
    if (!headless && GraphicsContext::Current() != nullptr) {
        auto gl = std::make_unique<GlRenderBackend>(*GraphicsContext::Current());
        if (gl->ready()) return gl;
    }
    if (!headless) Log::Debug("Renderer: no GL context, drawing nothing");
    return std::make_unique<NullRenderBackend>();
}

/// A frame's deferred textures make their pixels before the backend draws it: their `make` may draw through a
/// renderer of its own.
void PrepareTextures(const FrameData& frame) {
    for (const RenderPass& pass : frame.passes) {
        for (const DrawItem& item : pass.items) {
            const Texture* texture = item.texture;
            // An item's own texture takes precedence over the material's main one.
            if (texture == nullptr && item.material != nullptr) texture = item.material->mainTexture();
            if (texture != nullptr) texture->Prepare();
        }
    }
}

glm::mat4 ScreenProjection(glm::ivec2 viewport) {
    // One unit is one pixel, with the origin at the bottom left and y upwards.
    return glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y), -1.0f, 1.0f);
}

template <class T>
void Collect(const Scene& scene, std::vector<T*>& out) {
    ComponentRegistry<T>::InScene(scene, out);
}

/// The components of `scene` on the layers `camera` sees.
template <class T>
void Collect(const Scene& scene, const Camera& camera, std::vector<T*>& out) {
    // The scene-wide list is gathered first and then filtered by layer, in the registry's order.
    Collect(scene, out);
    std::erase_if(out, [&](const T* c) { return !camera.Sees(c->object().layer()); });
}

}  // namespace

Renderer::Renderer(Scene& scene, RendererDef def) : scene_(&scene), def_(def), backend_(MakeBackend(def.headless)) {}

Renderer::~Renderer() = default;

Renderer* Renderer::Of(const Scene& scene) { return scene.GetSystem<Renderer>(); }

glm::ivec2 Renderer::viewport() const {
    const glm::ivec2 size = def_.window != nullptr ? def_.window->drawableSize() : def_.viewport;
    // A window takes precedence over the configured size. The floor of 1 keeps the aspect ratio
    // from dividing by zero when a window has no drawable area.
    return glm::max(size, glm::ivec2(1));
}

bool Renderer::Sees(glm::vec3 centre, float radius, int layer) const {
    const auto sees = [&](const Camera& camera, glm::ivec2 size) {
        // The aspect comes from the surface being drawn, so the same camera can see a wider or
        // narrower area on another target.
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        return camera.Sees(layer) && camera.SeesBall(centre, radius, aspect);
    };
    const Camera* screen = Camera::Main(*scene_);
    // The screen camera is tried first; a hit there saves going through the others.
    if (screen != nullptr && sees(*screen, viewport())) return true;
    const std::vector<Camera*>& cameras = ComponentRegistry<Camera>::all();
    return std::any_of(cameras.begin(), cameras.end(), [&](const Camera* c) {
        // The registry list is not limited to this scene, so cameras of other scenes are filtered
        // out. Counting off-screen cameras means an object outside the main view but inside a
        // target's view is still reported as seen.
        return &c->scene() == scene_ && c->targetTexture != nullptr &&
               sees(*c, glm::max(c->targetTexture->size(), glm::ivec2(1)));
    });
}

void Renderer::AfterLateUpdate() {
    const Clock& clock = scene_->clock();
    std::vector<CameraBrain*> brains;
    Collect(*scene_, brains);
    // Each brain picks its clock: one that ignores the time scale goes on moving while the game is
    // slowed or paused.
    for (CameraBrain* brain : brains) brain->Step(brain->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
}

// Targets are drawn before the screen so that materials showing them have this frame's picture.
// They are drawn even if there is no main camera, in which case the method stops before the screen
// frame.
void Renderer::Render(float /*interpolation*/) {
    std::vector<Camera*> cameras;
    Collect(*scene_, cameras);
    for (const Camera* c : cameras) {
        if (c->targetTexture != nullptr) RenderToTarget(*c, *c->targetTexture);
    }
    const Camera* screen = Camera::Main(*scene_);
    if (screen == nullptr) {
        // The flag limits the message to the first such frame instead of one per frame.
        if (!warnedNoCamera_) Log::Debug("Renderer: no camera, drawing nothing");
        warnedNoCamera_ = true;
        return;
    }
    // Remembered for ReadPixels, which has to use the size that was drawn even if the window has
    // changed since.
    screenViewport_ = viewport();
    BuildFrame(*screen, screenViewport_, nullptr);
    Submit();
}

void Renderer::RenderToTarget(const Camera& camera, const RenderTarget& target) {
    BuildFrame(camera, target.size(), &target);
    Submit();
}

void Renderer::Submit() {
    // Textures are made ready just for a backend that draws pixels; otherwise the work would be
    // wasted. It has to come before the backend's Submit, which uses them.
    if (backend_->drawsPixels()) PrepareTextures(frame_);
    backend_->Submit(frame_);
}

ImageRgba Renderer::ReadPixels() const { return backend_->ReadPixels(screenViewport_); }

ImageRgba Renderer::ReadPixels(const RenderTarget& target) const { return backend_->ReadPixels(target); }

// Fills frame_ for one camera. A null target means the screen. The order matters: lists are
// cleared and attached to their passes before geometry is collected, sorting follows the last
// world item, and counting comes at the end.
void Renderer::BuildFrame(const Camera& camera, glm::ivec2 viewport, const RenderTarget* target) {
    frame_.viewport = viewport;
    frame_.target = target;
    frame_.time = static_cast<float>(Ticks::ToSeconds(scene_->clock().gameTicks));
    const Transform& eye = camera.transform();
    frame_.cameraPosition = eye.position();
    // With a sky the clear colour matches the horizon, so gaps blend in with the lower edge of the
    // gradient.
    frame_.clearColor = camera.drawSky ? camera.skyHorizon : camera.backgroundColor;

    FrameLighting& light = frame_.lighting;
    if (const DirectionalLight* sun = DirectionalLight::Main(*scene_)) {
        light.direction = sun->direction();
        light.color = sun->color * sun->intensity;
        light.ambientSky = sun->ambientSky;
        light.ambientGround = sun->ambientGround;
    } else {
        // frame_ is reused, so without a light the previous frame's values have to be reset.
        light = FrameLighting{};
    }
    // Fog comes from the camera, not the light, and is set after the branch because the reset
    // above replaces the whole struct.
    light.fogColor = glm::vec3(camera.skyHorizon);
    light.fogRange = {camera.fogStart, camera.fogEnd};

    const float aspect = static_cast<float>(frame_.viewport.x) / static_cast<float>(frame_.viewport.y);
    // Clearing keeps the vectors' storage for the next frame.
    for (RenderPass& pass : frame_.passes) pass.items.clear();
    RenderPass& world = frame_.passes[FrameData::World];
    world.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    world.depthTest = true;
    // AddListItems reads commands through this pointer, so it is set before anything is collected.
    world.geometry = &world_;
    world_.Clear();

    BuildBackground(camera);
    CollectMeshes(camera);
    CollectDynamic(camera);
    SortWorld();

    RenderPass& overlay = frame_.passes[FrameData::Overlay];
    overlay.viewProjection = ScreenProjection(frame_.viewport);
    overlay.geometry = &overlay_;
    overlay_.Clear();
    // Overlay listeners run for the screen frame alone. An off-screen frame keeps an overlay pass
    // without items.
    if (target == nullptr) {
        onOverlay.Raise(overlay_, frame_.viewport);
        // The list was just cleared, so command 0 onwards covers all that the listeners added.
        // Depth is 0 because this pass is not sorted and keeps the order of drawing.
        AddListItems(overlay, 0, 0.0f);
    }
    Count();
}

void Renderer::BuildBackground(const Camera& camera) {
    RenderPass& pass = frame_.passes[FrameData::Background];
    pass.viewProjection = ScreenProjection(frame_.viewport);
    pass.geometry = &background_;
    background_.Clear();
    if (!camera.drawSky) return;  // the clear colour is the background
    const glm::vec2 size(frame_.viewport);
    // Horizon colour over the lower part so distant fog meets the sky without a seam.
    std::array<Vertex, 4> quad{};
    quad[0].position = {0.0f, 0.0f, 0.0f};
    quad[1].position = {0.0f, size.y, 0.0f};
    quad[2].position = {size.x, size.y, 0.0f};
    quad[3].position = {size.x, 0.0f, 0.0f};
    // The bottom corners take the horizon colour and the top ones the sky colour, and
    // interpolation between the vertices makes the gradient.
    quad[0].color = quad[3].color = camera.skyHorizon;
    quad[1].color = quad[2].color = camera.skyTop;
    background_.AddQuad(quad, nullptr);
    AddListItems(pass, 0, 0.0f);
}

void Renderer::CollectMeshes(const Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    RenderPass& world = frame_.passes[FrameData::World];
    std::vector<MeshRenderer*> renderers;
    Collect(*scene_, camera, renderers);
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        const glm::mat4& model = r->transform().localToWorld();
        // The centre of the bounds is used because a mesh may lie far from its object's origin.
        const glm::vec3 centre(model * glm::vec4(r->mesh->bounds().center(), 1.0f));
        // Depth is measured along the view direction, not as distance: from an eye at the origin
        // looking along +z, a centre at (3, 0, 4) has depth 4, not 5. Behind the eye it is
        // negative. The sub-meshes share this value.
        const float depth = glm::dot(centre - eye, forward);
        // Sub-meshes and materials are matched by index, and the shorter list wins: with three
        // sub-meshes and two materials, the third is not drawn.
        const int subMeshes = std::min(r->mesh->subMeshCount(), static_cast<int>(r->materials.size()));
        for (int s = 0; s < subMeshes; ++s) {
            const Material* m = r->materials[static_cast<std::size_t>(s)].get();
            // A null material leaves its sub-mesh out without shifting the later pairs.
            if (m == nullptr || r->mesh->triangles(s).empty()) continue;
            DrawItem item;
            item.mesh = r->mesh.get();
            item.subMesh = s;
            item.material = m;
            item.model = model;
            item.indexCount = static_cast<std::uint32_t>(r->mesh->triangles(s).size());
            item.queue = m->renderQueue();
            item.depth = depth;
            world.items.push_back(item);
        }
    }
}

void Renderer::CollectDynamic(const Camera& camera) {
    const Transform& view = camera.transform();
    const glm::vec3 eye = view.position(), forward = view.forward(), right = view.right(), up = view.up();
    RenderPass& world = frame_.passes[FrameData::World];
    auto depthOf = [&](const Component& c) { return glm::dot(c.transform().position() - eye, forward); };
    // The command count is noted before the component appends, so just the commands past it become
    // items with this component's depth. Components that add none yield no items.
    auto add = [&](const Component& c, auto&& append) {
        const std::size_t first = world_.commands().size();
        append();
        AddListItems(world, first, depthOf(c));
    };
    std::vector<TrailRenderer*> trails;
    Collect(*scene_, camera, trails);
    // Trails need the view direction and the frame's time. The order of the loops here also
    // settles ties in the later sort: at equal queue and depth, trails come before particles, then
    // text, then sprites.
    for (const TrailRenderer* t : trails) add(*t, [&] { t->AppendGeometry(world_, forward, frame_.time); });
    std::vector<ParticleSystem*> systems;
    Collect(*scene_, camera, systems);
    // Particles take the camera's right and up axes so that their quads face this camera, which is
    // why the geometry is rebuilt for each one.
    for (const ParticleSystem* p : systems) add(*p, [&] { p->AppendGeometry(world_, right, up); });
    std::vector<TextMesh*> texts;
    Collect(*scene_, camera, texts);
    for (const TextMesh* t : texts) add(*t, [&] { t->AppendGeometry(world_); });
    std::vector<SpriteRenderer*> sprites;
    Collect(*scene_, camera, sprites);
    for (const SpriteRenderer* s : sprites) add(*s, [&] { s->AppendGeometry(world_); });
}

void Renderer::AddListItems(RenderPass& pass, std::size_t firstCommand, float depth) {
    const auto& commands = pass.geometry->commands();
    for (std::size_t c = firstCommand; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        if (command.indexCount == 0) continue;
        DrawItem item;
        item.material = command.material;
        item.texture = command.texture;
        item.firstIndex = command.firstIndex;
        item.indexCount = command.indexCount;
        item.clip = command.clip;
        // Without a material the item gets the queue that a blended material gets by default, so
        // it is sorted among the transparent ones.
        item.queue = command.material != nullptr ? command.material->renderQueue() : 3000;
        item.depth = depth;
        pass.items.push_back(item);
    }
}

void Renderer::SortWorld() {
    auto& items = frame_.passes[FrameData::World].items;
    // The sort is stable so that items with equal queue and depth, such as the commands of one
    // component, keep the order they were added in.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Lower queues go nearest first, so the depth test can skip hidden pixels; blended ones go
        // farthest first, since they mix with what is already drawn. Depths 5 and 2 become 2, 5 in
        // queue 2000 but 5, 2 in queue 3000.
        return a.queue < kTransparentQueues ? a.depth < b.depth : a.depth > b.depth;
    });
}

void Renderer::Count() {
    // Starting from zero makes the figures describe the last frame built, not a sum over the
    // targets and the screen.
    stats_ = {};
    for (const RenderPass& pass : frame_.passes) {
        stats_.drawItems += static_cast<int>(pass.items.size());
        for (const DrawItem& item : pass.items) stats_.triangles += static_cast<int>(item.indexCount / 3);
    }
}

}  // namespace engine
