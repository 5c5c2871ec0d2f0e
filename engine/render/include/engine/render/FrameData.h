// Everything one frame draws, as the renderer hands it to a backend: passes of sorted draw items.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class DrawList;
class Material;
class Mesh;
class RenderTarget;
class Texture;

/// One draw: a sub-mesh with its model matrix, or (mesh == nullptr) a command range of the pass's DrawList.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    /// nullptr draws unlit and alpha-blended.
    const Material* material = nullptr;
    /// Overrides the material's "_MainTex" when set.
    const Texture* texture = nullptr;
    glm::mat4 model{1.0f};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Pixels x, y, width, height; width < 0 means no clip.
    glm::ivec4 clip{0, 0, -1, -1};
    /// Sort keys: queue first, then distance along the view (front to back when opaque, else back to front).
    int queue = 3000;
    float depth = 0.0f;
};

struct RenderPass {
    glm::mat4 viewProjection{1.0f};
    bool depthTest = false;
    const DrawList* geometry = nullptr;
    std::vector<DrawItem> items;
};

struct FrameLighting {
    /// Direction the light travels.
    glm::vec3 direction{0.4f, -0.8f, 0.45f};
    glm::vec3 color{1.0f};
    glm::vec3 ambientSky{0.5f};
    glm::vec3 ambientGround{0.3f};
    glm::vec3 fogColor{1.0f};
    /// Metres from the camera where fog starts and is complete; end <= start turns it off.
    glm::vec2 fogRange{0.0f, 0.0f};
};

struct FrameData {
    enum Pass { Background, World, Overlay };
    glm::ivec2 viewport{1280, 720};
    /// Where it is drawn; nullptr for the screen.
    const RenderTarget* target = nullptr;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 cameraPosition{0.0f};
    /// Game time, seconds: scrolling materials.
    float time = 0.0f;
    FrameLighting lighting;
    std::array<RenderPass, 3> passes;
};

}  // namespace engine
