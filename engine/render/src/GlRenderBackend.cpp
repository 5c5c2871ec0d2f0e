/*
 * Draws whole frames with OpenGL through one shader program, which is shared by reference count
 * between backends. Submit picks a framebuffer, clears it, sets the frame's uniforms and walks the
 * passes; each item then gets its material, texture and geometry bound before one indexed draw.
 * Meshes, textures and render targets carry their own GL objects, which are created or refilled
 * when a draw finds them absent, outdated or from an earlier context. The bound fields mirror GL
 * state to skip repeated calls, so code that changes that state must update them too.
 */
#include "GlRenderBackend.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/MemoryLedger.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Storage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Lighting is per vertex on flat faces (one normal each): the low-poly look, soft through a half-Lambert
// wrap and a sky/ground ambient. Fog is per vertex too, toward the horizon colour.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 u_params;  // x lit, y fog, z texture scroll (u), w distance-field edge (0 off)
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec2 u_fogRange;
uniform vec3 u_cameraPosition;
out vec4 v_color;
out vec2 v_uv;
out float v_fog;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    vec3 n = normalize(mat3(u_model) * a_normal);
    float wrap = clamp(dot(n, -u_lightDirection) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 light = mix(vec3(1.0), ambient + u_lightColor * wrap * wrap, u_params.x);
    v_color = vec4(a_color.rgb * light, a_color.a);
    v_uv = a_uv + vec2(u_params.z, 0.0);
    float span = max(u_fogRange.y - u_fogRange.x, 0.0001);
    float fog = clamp((length(world.xyz - u_cameraPosition) - u_fogRange.x) / span, 0.0, 1.0);
    v_fog = u_fogRange.y > u_fogRange.x ? u_params.y * fog : 0.0;
}
)";

// Saturation is applied before fog, so the fog colour keeps its own tint, and opacity comes last.
// With u_shade.x at 0, pure red turns into grey 0.299; at 1 the colour is unchanged. The 1e-4
// floor on w keeps the two smoothstep edges apart, since equal edges give an undefined result
// where alpha is flat.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform vec4 u_params;
uniform vec4 u_color;
uniform vec2 u_shade;  // x saturation, y opacity
uniform vec3 u_fogColor;
in vec4 v_color;
in vec2 v_uv;
in float v_fog;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_params.w > 0.0) {
        // Distance fields: an edge one screen pixel soft at any size.
        float w = max(fwidth(t.a) * 0.7, 1e-4);
        t.a = smoothstep(u_params.w - w, u_params.w + w, t.a);
    }
    vec4 c = t * v_color * u_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, u_shade.x);
    c.rgb = mix(c.rgb, u_fogColor, v_fog);
    o_color = vec4(c.rgb, c.a * u_shade.y);
}
)";

/// GL names die with their context: a resource outliving it only forgets them, and is made again in the next.
bool OfLiveContext(unsigned generation) {
    // The generation matters as well as the context: a number from a dead context may name another
    // object in the next one, and deleting it there would destroy something in use.
    return GraphicsContext::Current() != nullptr && GraphicsContext::Generation() == generation;
}

// Returns 0 after logging the driver's message, which is cut to fit the buffer, so the caller can
// test the result like any GL name.
GLuint Compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader did not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const std::string& vertex, const std::string& fragment, bool retrievable) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (vs == 0 || fs == 0) return 0;
    GLuint program = glCreateProgram();
    // The hint takes effect at link time, so it has to be set before glLinkProgram; KeepBinary
    // relies on it.
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL frees it once the program that holds it goes,
    // so the program is now the sole owner.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        Log::Error("Shader did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

/// Program binaries: OpenGL 4.1, OpenGL ES 3.0, or the extension; and a driver that offers a format.
bool HasProgramBinaries() {
    // The version comes as ten times the major number plus the minor one, so 4.1 reads as 41 and
    // ES 3.0 as 30.
    const bool api = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                                           : epoxy_gl_version() >= 30;
    GLint formats = 0;
    // Asked only when the API has this query, because elsewhere the enum is a GL error; formats
    // then stays 0 and the answer is false.
    if (api) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

/// The program from the binary kept in `file`, or 0 when there is none the driver takes.
GLuint FromKeptBinary(const std::filesystem::path& file, const std::string& sources, const std::string& driver) {
    const std::optional<std::string> bytes = Storage::Exists(file) ? Storage::ReadFile(file) : std::nullopt;
    if (!bytes) return 0;
    // A file that does not decode is left where it is. LoadOrLink then builds from source, and
    // KeepBinary writes to the same path.
    const std::optional<ProgramCache::Binary> binary = ProgramCache::Decode(*bytes, sources, driver);
    if (!binary) {
        Log::Debug("Program binary ignored: ", file.string());
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = 0;
    // glProgramBinary stands in for linking, so the link status tells whether the driver accepted
    // the bytes. A refusal is ordinary, for instance after a driver change, hence a debug message
    // and a return of 0 rather than an error.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != 0) return program;
    Log::Debug("Program binary refused: ", file.string());
    glDeleteProgram(program);
    return 0;
}

// Best effort: the program is already linked and usable, so a failure here costs only a rebuild at
// the next launch.
void KeepBinary(GLuint program, const std::filesystem::path& file, const std::string& sources, const std::string& driver) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    ProgramCache::Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
    GLsizei written = 0;
    GLenum format = 0;
    if (length > 0) glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    // The driver may write fewer bytes than it announced, so the buffer is cut to what was
    // written. If nothing was written it ends up empty, and the test below then skips the file.
    binary.bytes.resize(static_cast<std::size_t>(std::max(written, 0)));
    binary.format = format;
    // A failed directory creation needs no handling of its own, as the write that follows fails
    // too and is logged.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (binary.bytes.empty() || !Storage::WriteFileAtomic(file, ProgramCache::Encode(sources, driver, binary))) {
        Log::Debug("Program binary not kept: ", file.string());
    }
}

/// The game's program: from the kept binary when the driver takes it (no shader compiler run), else built from
/// its sources and kept for the next launch.
GLuint LoadOrLink(const GraphicsContext& context) {
    const std::string vertex = context.AdaptShader(kVertexShader);
    const std::string fragment = context.AdaptShader(kFragmentShader);
    // Both adapted sources together identify the program, so an edit to either shader, or a
    // different adaptation, is seen by the cache.
    const std::string sources = vertex + fragment;
    const std::filesystem::path file =
        HasProgramBinaries() ? ProgramCache::FileFor(sources, context.description()) : std::filesystem::path{};
    // An empty path means no caching, and the program is then linked without the retrievable hint.
    if (file.empty()) return Link(vertex, fragment, false);
    if (const GLuint kept = FromKeptBinary(file, sources, context.description())) return kept;
    const GLuint program = Link(vertex, fragment, true);
    if (program != 0) KeepBinary(program, file, sources, context.description());
    return program;
}

/// One program per context, shared by every backend drawing in it (the icon studio makes one per batch).
struct SharedProgram {
    GLuint program = 0;
    unsigned generation = 0;
    // Backends holding the program; it is deleted when this falls to 0.
    int users = 0;
};

SharedProgram& Shared() {
    static SharedProgram shared;
    return shared;
}

// Builds the program for the first user, or again when the context has changed, and otherwise
// hands out the existing one. Two backends in one context bring users to 1 and then 2 with a
// single build.
GLuint AcquireProgram(const GraphicsContext& context) {
    SharedProgram& s = Shared();
    if (s.users == 0 || s.generation != GraphicsContext::Generation()) {
        s = {LoadOrLink(context), GraphicsContext::Generation(), 0};
        // A failed build counts no user, so the next backend tries again. The destructor matches
        // this by releasing only when its program is not 0.
        if (s.program == 0) return 0;
    }
    ++s.users;
    return s.program;
}

void ReleaseProgram(unsigned generation) {
    SharedProgram& s = Shared();
    // The order of the tests matters: a release from an older context stops before the decrement,
    // so it cannot take a user away from the present program. With two users the first release
    // leaves 1 and returns, and the second reaches 0 and goes on to delete.
    if (s.users == 0 || s.generation != generation || --s.users > 0) return;
    if (OfLiveContext(generation)) glDeleteProgram(s.program);
    s = {};
}

// Records the attributes in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. Indices 0 to 3 and their sizes have to
// match the layout locations in the vertex shader.
void VertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    attribute(3, 4, offsetof(Vertex, color));
}

// GL side of a mesh, owned by the mesh through gpu.resource, so it is freed with the mesh or when
// BindMesh replaces it.
struct GlMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    unsigned generation = GraphicsContext::Generation();
    std::vector<std::uint32_t> firstIndex;  // per sub-mesh, into the shared index buffer
    MemoryLedger::Entry counted{MemoryKind::GpuMeshes};
    ~GlMesh() override {
        if (!OfLiveContext(generation)) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// GL side of a texture, created and filled by TextureName.
struct GlTexture final : GpuResource {
    GLuint name = 0;
    unsigned generation = GraphicsContext::Generation();
    MemoryLedger::Entry counted{MemoryKind::GpuTextures};
    ~GlTexture() override {
        if (OfLiveContext(generation)) glDeleteTextures(1, &name);
    }
};

// Owns the framebuffer and its depth buffer only. The colour attachment belongs to the GlTexture
// of the target's texture and is not deleted here.
struct GlFramebuffer final : GpuResource {
    GLuint framebuffer = 0, depth = 0;
    unsigned generation = GraphicsContext::Generation();
    MemoryLedger::Entry counted{MemoryKind::ScreenTargets};  // the depth; the colour is a texture
    ~GlFramebuffer() override {
        if (!OfLiveContext(generation)) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
    }
};

/// Bytes of one sample a pixel over `size`: RGBA8, or a 24-bit depth (which drivers keep in 32 bits).
std::size_t PixelBytes(glm::ivec2 size) { return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4; }

// Reads whatever framebuffer is bound, so the caller binds the right one first. GL returns the
// bottom row first, and the flip gives the top-down order that images use.
ImageRgba ReadBound(glm::ivec2 size) {
    ImageRgba image{size.x, size.y, {}};
    image.pixels.resize(PixelBytes(size));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipVertically();
    return image;
}

}  // namespace

GlRenderBackend::GlRenderBackend(const GraphicsContext& context)
    : program_(AcquireProgram(context)), generation_(GraphicsContext::Generation()) {
    // Leaves ready() false and the stream names at 0, which the GL delete calls in the destructor
    // ignore.
    if (program_ == 0) return;
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    // Filled by position, so this order must follow the members of Uniforms exactly. A name the
    // driver optimised away yields -1, and GL ignores uniform calls on that location.
    u_ = {at("u_model"),          at("u_viewProjection"), at("u_color"),         at("u_shade"),
          at("u_params"),         at("u_texture"),        at("u_lightDirection"), at("u_lightColor"),
          at("u_ambientSky"),     at("u_ambientGround"),  at("u_fogColor"),      at("u_fogRange"),
          at("u_cameraPosition")};
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    // The vertex array remembers the buffer names and not their storage, so UploadStream can
    // specify new contents each time without setting the layout again.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    VertexLayout();
    glBindVertexArray(0);
}

GlRenderBackend::~GlRenderBackend() {
    if (program_ != 0) ReleaseProgram(generation_);
    if (GraphicsContext::Current() == nullptr) return;
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    DeleteMultisampled();
}

bool GlRenderBackend::BindMultisampled(glm::ivec2 viewport) {
    // An empty viewport, as with a minimised window, is refused without setting msaaFailed_, so
    // the next frame with a real size can still get the target.
    if (msaaFailed_ || viewport.x <= 0 || viewport.y <= 0) return false;
    if (msaaFbo_ != 0 && msaaSize_ == viewport) {
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        return true;
    }
    // Reached on first use or after a resize: renderbuffers of the old size are dropped before new
    // ones are made.
    DeleteMultisampled();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Without multisampling still a target of our own: the window's framebuffer has no depth buffer.
    const GLint samples = most >= 2 ? std::min(kSamples, most) : 0;
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, viewport.x, viewport.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, viewport.x, viewport.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Debug("Screen target unavailable: drawing into the window without anti-aliasing or depth");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DeleteMultisampled();
        // Remembered for the life of this backend, so a platform that cannot make the target is
        // not asked again, and logged again, every frame.
        msaaFailed_ = true;
        return false;
    }
    msaaSize_ = viewport;
    // Colour and depth each take 4 bytes a sample, hence the factor 2. At 1280 by 720 with 4
    // samples that is 3,686,400 * 2 * 4 = 29,491,200 bytes; 0 samples still store one.
    msaaCounted_.Set(PixelBytes(viewport) * 2 * static_cast<std::size_t>(std::max(samples, 1)));
    return true;
}

void GlRenderBackend::Resolve(glm::ivec2 viewport) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are the same size, as GL demands when resolving samples.
    // Only colour is copied, since depth is of no use once the frame is drawn.
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Clears the names, size and count as well, so a second call does nothing and BindMultisampled
// knows it must build anew.
void GlRenderBackend::DeleteMultisampled() {
    if (msaaFbo_ != 0) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_ != 0) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_ != 0) glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaSize_ = {0, 0};
    msaaCounted_.Set(0);
}

void GlRenderBackend::Submit(const FrameData& frame) {
    // The screen gets the multisampled target; a render target (an icon, a preview) is drawn into directly.
    const bool multisampled = frame.target == nullptr && BindMultisampled(frame.viewport);
    if (!multisampled) BindFramebuffer(frame.target);
    glViewport(0, 0, frame.viewport.x, frame.viewport.y);
    // glClear obeys both the scissor and the depth mask. The previous frame may have ended on a
    // clipped or blended item, which would leave part of the picture, or the whole depth buffer,
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    SetFrameUniforms(frame);
    // The cached state is forgotten at the start of each frame. The depth mask was just forced on,
    // so the first material has to set blending and the mask afresh; -1 stands for no known mode.
    boundMaterial_ = nullptr;
    boundTexture_ = nullptr;
    boundBlend_ = -1;
    for (const RenderPass& pass : frame.passes) DrawPass(pass, frame);
    // Unbinding keeps later index buffer bindings from changing the last mesh's vertex array.
    glBindVertexArray(0);
    if (multisampled) {
        Resolve(frame.viewport);
    } else if (frame.target != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // A frame nobody presents (an offscreen picture's run-up) must still reach the driver: the stream buffers are
    // specified anew every frame, and a software driver keeps every old copy until the commands using it run.
    glFlush();
}

void GlRenderBackend::BindFramebuffer(const RenderTarget* target) {
    if (target == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // The framebuffer is kept on the target itself, so later frames take the short path here
    // unless the context has changed.
    auto* gl = static_cast<GlFramebuffer*>(target->gpu.resource.get());
    if (gl != nullptr && OfLiveContext(gl->generation)) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
        return;
    }
    auto fresh = std::make_unique<GlFramebuffer>();
    // The colour attachment is the target's texture itself, so whatever samples it sees the drawing.
    const GLuint color = TextureName(*target->texture());
    // TextureName leaves the texture bound, and a texture should not be readable while it is being
    // drawn into. The cached pointer goes with it, or BindMaterial could skip a bind that is
    // needed.
    glBindTexture(GL_TEXTURE_2D, 0);
    boundTexture_ = nullptr;
    glGenRenderbuffers(1, &fresh->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, fresh->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->size().x, target->size().y);
    fresh->counted.Set(PixelBytes(target->size()));
    glGenFramebuffers(1, &fresh->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fresh->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fresh->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target incomplete: ", target->size().x, "x", target->size().y);
    }
    // Replacing a resource from a dead context runs its destructor, which sees the old generation
    // and makes no GL calls.
    target->gpu.resource = std::move(fresh);
}

void GlRenderBackend::SetFrameUniforms(const FrameData& frame) {
    const FrameLighting& l = frame.lighting;
    // The shader uses the dot product directly, so the direction must have unit length. It points
    // away from the light: a face turned to the light gets wrap 1, an edge-on face 0.5 (0.25 once
    // squared), and one turned away 0.
    glUniform3fv(u_.lightDirection, 1, glm::value_ptr(glm::normalize(l.direction)));
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(l.color));
    glUniform3fv(u_.ambientSky, 1, glm::value_ptr(l.ambientSky));
    glUniform3fv(u_.ambientGround, 1, glm::value_ptr(l.ambientGround));
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(l.fogColor));
    // Near and far distance: with 50 and 150, a vertex 100 away is half fogged. A far value not
    // above the near one turns fog off in the shader.
    glUniform2fv(u_.fogRange, 1, glm::value_ptr(l.fogRange));
    glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
}

void GlRenderBackend::DrawPass(const RenderPass& pass, const FrameData& frame) {
    if (pass.items.empty()) return;
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so a later item drawn on the very same surface shows over the earlier
        // one.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    // Must come before the items, as those without a mesh index into this shared stream.
    if (pass.geometry != nullptr) UploadStream(*pass.geometry);
    boundMaterial_ = nullptr;  // the lit flag differs between passes
    // Matches the depth test just set above, so BindMaterial compares against the true state.
    boundDepth_ = pass.depthTest;
    for (const DrawItem& item : pass.items) Draw(item, frame, pass.depthTest);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::UploadStream(const DrawList& list) {
    // The index buffer binding is part of the vertex array, so this bind decides where the indices
    // below go. The vertex buffer binding is not, and needs its own call.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
}

void GlRenderBackend::Draw(const DrawItem& item, const FrameData& frame, bool depthPass) {
    // A negative width means no clipping; a width of 0 is a real clip that hides the item.
    if (item.clip.z >= 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(item.clip.x, item.clip.y, item.clip.z, item.clip.w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    BindMaterial(item, frame, depthPass);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    std::uint32_t first = item.firstIndex;
    if (item.mesh != nullptr) {
        // BindMesh has to run first, because it creates the resource and fills the firstIndex that
        // the next line reads. Sub-meshes of 36 and 12 indices start at 0 and 36, so the second is
        // drawn from byte offset 144.
        BindMesh(*item.mesh);
        first = static_cast<GlMesh*>(item.mesh->gpu.resource.get())->firstIndex[static_cast<std::size_t>(item.subMesh)];
    } else {
        glBindVertexArray(streamVao_);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

void GlRenderBackend::BindMaterial(const DrawItem& item, const FrameData& frame, bool depthPass) {
    const Material* m = item.material;
    // An item without a material is drawn blended, white, unlit and without fog.
    const BlendMode mode = m == nullptr ? BlendMode::Transparent : m->blend();
    const bool blend = mode != BlendMode::Opaque;
    if (static_cast<int>(mode) != boundBlend_) {
        boundBlend_ = static_cast<int>(mode);
        if (mode == BlendMode::Additive) {
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha to what is there, and leaves the destination
            // alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else if (blend) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up properly: 0.5 over 0.5 gives
            // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // Blended surfaces are tested against depth but do not write it, so they cannot hide
        // things drawn after them that lie behind.
        glDepthMask(blend ? GL_FALSE : GL_TRUE);
    }
    const Texture* texture = item.texture;
    // The item's own texture wins over the material's, and plain white stands in when neither has
    // one, leaving the colours unchanged.
    if (texture == nullptr && m != nullptr) texture = m->mainTexture();
    if (texture == nullptr) texture = Texture::White().get();
    // The same pointer is not enough to skip the bind: the texture may have changed since, or have
    // no GL object yet, and TextureName handles both.
    if (texture != boundTexture_ || texture->version() != texture->gpu.version || texture->gpu.resource == nullptr) {
        glBindTexture(GL_TEXTURE_2D, TextureName(*texture));
        boundTexture_ = texture;
    }
    // Comes after the texture step because items sharing a material may differ in texture. Null
    // never counts as already bound, since boundMaterial_ is also null when nothing is known.
    if (m == boundMaterial_ && m != nullptr) return;
    boundMaterial_ = m;
    // A material can switch the depth test off within a depth-tested pass, but cannot switch it on
    // in a pass without one.
    const bool depth = depthPass && (m == nullptr || m->depthTest());
    if (depth != boundDepth_) {
        boundDepth_ = depth;
        if (depth) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    // Light and fog apply only in depth-tested passes; elsewhere the same material shows its flat
    // colours.
    const bool lit = m != nullptr && m->shading() == Shading::Lit && depthPass;
    const bool fog = m != nullptr && m->fog() && depthPass;
    const float scroll = m != nullptr ? m->GetFloat("_Speed") * frame.time : 0.0f;
    const float field = m != nullptr ? m->GetFloat("_DistanceField") : 0.0f;
    // Only the fraction of the scroll is sent: 2.75 becomes 0.75. On a repeating texture whole
    // steps look the same, and small offsets keep the coordinates precise as time grows.
    glUniform4f(u_.params, lit ? 1.0f : 0.0f, fog ? 1.0f : 0.0f, scroll - static_cast<float>(static_cast<int>(scroll)),
                field);
    const glm::vec4 color = m != nullptr ? m->color() : glm::vec4(1.0f);
    glUniform4fv(u_.color, 1, glm::value_ptr(color));
    // Opacity counts only where blending is on, so an opaque material keeps its full alpha in the
    // target.
    const float opacity = blend && m != nullptr ? m->GetFloat("_Opacity", 1.0f) : 1.0f;
    glUniform2f(u_.shade, m != nullptr ? m->GetFloat("_Saturation", 1.0f) : 1.0f, opacity);
}

// Leaves the mesh's vertex array bound for the draw, and uploads only when the stored version
// differs from the mesh's.
void GlRenderBackend::BindMesh(const Mesh& mesh) {
    auto* gl = static_cast<GlMesh*>(mesh.gpu.resource.get());
    if (gl != nullptr && !OfLiveContext(gl->generation)) gl = nullptr;
    if (gl == nullptr) {
        auto fresh = std::make_unique<GlMesh>();
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ibo);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
        VertexLayout();
        gl = fresh.get();
        mesh.gpu.resource = std::move(fresh);
        // New buffers are empty, so the version recorded for the old ones is dropped to bring on
        // the upload below.
        mesh.gpu.version = 0;
    }
    glBindVertexArray(gl->vao);
    if (mesh.gpu.version == mesh.version()) return;
    // The vertices go through a member, so its memory can serve one upload after another.
    mesh.Interleave(scratch_);
    const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(), usage);
    std::vector<std::uint32_t> indices;
    gl->firstIndex.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // Recorded before appending, so it holds the count of all indices ahead of this sub-mesh.
        gl->firstIndex.push_back(static_cast<std::uint32_t>(indices.size()));
        indices.insert(indices.end(), mesh.triangles(s).begin(), mesh.triangles(s).end());
    }
    // Lands in this mesh's index buffer because its vertex array, bound above, carries that
    // binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 usage);
    gl->counted.Set(scratch_.size() * sizeof(Vertex) + indices.size() * sizeof(std::uint32_t));
    mesh.gpu.version = mesh.version();
}

// Returns the texture's GL name and leaves it bound to the active unit, which BindMaterial relies
// on.
GLuint GlRenderBackend::TextureName(const Texture& texture) {
    auto* gl = static_cast<GlTexture*>(texture.gpu.resource.get());
    if (gl != nullptr && !OfLiveContext(gl->generation)) gl = nullptr;
    if (gl == nullptr) {
        auto fresh = std::make_unique<GlTexture>();
        glGenTextures(1, &fresh->name);
        gl = fresh.get();
        texture.gpu.resource = std::move(fresh);
        texture.gpu.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, gl->name);
    if (texture.gpu.version == texture.version()) return gl->name;
    // Images keep rows top down; GL's first row is v = 0, so upload flipped to keep v = 1 at the top.
    ImageRgba flipped = texture.image();
    // The pixels were copied just before, so the rest of the upload works on the copy and not on
    // the texture's own image.
    texture.Uploaded();
    // A texture with a size but no pixels, such as one to be drawn into, starts as transparent
    // black; 128 by 128 makes 65,536 zero bytes.
    if (flipped.pixels.empty()) flipped.pixels.resize(PixelBytes({flipped.width, flipped.height}));
    flipped.FlipVertically();
    // Rows are tightly packed. In the one-byte format below, a row 5 pixels wide is 5 bytes, where
    // GL's default alignment of 4 would step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.channels() == TextureChannels::WhiteAlpha) {
        std::vector<std::uint8_t> alpha(flipped.pixels.size() / 4);
        // Only the fourth byte of each pixel is kept, a quarter of the memory: 256 by 256 takes
        // 65,536 bytes instead of 262,144. The swizzles make the shader read it as white with that
        // alpha.
        for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = flipped.pixels[i * 4 + 3];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, flipped.width, flipped.height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        gl->counted.Set(alpha.size());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width, flipped.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.pixels.data());
        gl->counted.Set(flipped.pixels.size());
    }
    const GLint filter = texture.filter() == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter expects them, so without this
    // line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Set last, once the contents and parameters are in place, so the next call returns early.
    texture.gpu.version = texture.version();
    return gl->name;
}

// Reads the window's framebuffer, which is where Submit resolves the screen's picture.
ImageRgba GlRenderBackend::ReadPixels(glm::ivec2 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadBound(viewport);
}

ImageRgba GlRenderBackend::ReadPixels(const RenderTarget& target) {
    // Goes through the same lookup as drawing, so a target not yet drawn into gets its framebuffer
    // here. The window's framebuffer is bound again afterwards.
    BindFramebuffer(&target);
    ImageRgba image = ReadBound(target.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

}  // namespace engine
