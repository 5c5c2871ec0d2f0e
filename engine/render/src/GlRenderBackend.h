// The OpenGL backend: one shader for every draw, meshes and textures uploaded on first use and on change.
#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "engine/core/MemoryLedger.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Vertex.h"

namespace engine {

class GraphicsContext;
class Material;
class Mesh;
class RenderTarget;
class Texture;
struct DrawItem;

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(const GraphicsContext& context);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// False when the shader failed to build (logged).
    bool ready() const { return program_ != 0; }
    void Submit(const FrameData& frame) override;
    ImageRgba ReadPixels(glm::ivec2 viewport) override;
    ImageRgba ReadPixels(const RenderTarget& target) override;
    void Finish() override { glFinish(); }
    bool drawsPixels() const override { return true; }

private:
    struct Uniforms {
        GLint model, viewProjection, color, shade, params, texture, lightDirection, lightColor, ambientSky,
            ambientGround, fogColor, fogRange, cameraPosition;
    };
    void SetFrameUniforms(const FrameData& frame);
    void DrawPass(const RenderPass& pass, const FrameData& frame);
    void Draw(const DrawItem& item, const FrameData& frame, bool depthPass);
    void BindMaterial(const DrawItem& item, const FrameData& frame, bool depthPass);
    void BindMesh(const Mesh& mesh);
    void UploadStream(const DrawList& list);
    GLuint TextureName(const Texture& texture);
    /// Binds the screen's target (multisampled where offered), (re)made at the viewport's size; false when the
    /// platform can make none, and the frame is drawn straight into the window's framebuffer.
    bool BindMultisampled(glm::ivec2 viewport);
    /// Resolves the multisampled target into the window's framebuffer.
    void Resolve(glm::ivec2 viewport);
    void DeleteMultisampled();
    /// Binds the target's framebuffer, made on first use (and again in a new context); 0 for the screen.
    void BindFramebuffer(const RenderTarget* target);

    GLuint program_ = 0;  // shared by every backend of the context
    unsigned generation_ = 0;  // the context's
    Uniforms u_{};
    GLuint streamVao_ = 0;
    GLuint streamVbo_ = 0;
    GLuint streamIbo_ = 0;
    // Multisampled edges (4x where offered), drawn into our own target so the offscreen window gets them too.
    static constexpr GLint kSamples = 4;
    GLuint msaaFbo_ = 0;
    GLuint msaaColor_ = 0;
    GLuint msaaDepth_ = 0;
    glm::ivec2 msaaSize_{0, 0};
    bool msaaFailed_ = false;
    MemoryLedger::Entry msaaCounted_{MemoryKind::ScreenTargets};
    std::vector<Vertex> scratch_;
    // Redundant state changes are skipped: the rasteriser is software, but every call still costs us.
    const Material* boundMaterial_ = nullptr;
    const Texture* boundTexture_ = nullptr;
    int boundBlend_ = -1;
    bool boundDepth_ = true;
};

}  // namespace engine
