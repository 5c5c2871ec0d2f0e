/*
 * Holds the layer names and the layer collision matrix for the whole process in one Settings
 * object, reached through S(). Setting or resetting the matrix raises its version, so code that
 * caches collision filters can compare collisionMatrixVersion with the value it last saw. Raycast
 * keeps nothing here and passes the query to the current scene's physics world.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <bit>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

struct Settings {
    std::array<std::string, Physics::kLayerCount> names;
    std::array<std::uint32_t, Physics::kLayerCount> collides;  // bit b of entry a: layers a and b collide
    std::uint32_t version = 0;

    Settings() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[9] = "Terrain";
        collides.fill(~0u);
        // Raised and not set back to zero, so a reset also shows as a change to whoever remembers
        // an older version.
        ++version;
    }
};

Settings& S() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static Settings settings;
    return settings;
}

bool Valid(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

}  // namespace

const std::string& Physics::LayerName(int layer) {
    static const std::string none;
    return Valid(layer) ? S().names[static_cast<std::size_t>(layer)] : none;
}

void Physics::SetLayerName(int layer, std::string name) {
    if (!Valid(layer)) {
        Log::Error("Layer out of range: ", layer);
        return;
    }
    S().names[static_cast<std::size_t>(layer)] = std::move(name);
}

int Physics::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (S().names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::uint32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        // Unknown names add nothing. With the default names, "Default" and "Water" give bits 0 and
        // 4, a mask of 17.
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) {
        Log::Error("Layer out of range: ", Valid(a) ? b : a);
        return;
    }
    auto& c = S().collides;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    // Both rows are written to keep the matrix symmetric: parting layers 0 and 4 clears bit 4 of
    // row 0 and bit 0 of row 4.
    if (collide) {
        c[ua] |= 1u << b;
        c[ub] |= 1u << a;
    } else {
        c[ua] &= ~(1u << b);
        c[ub] &= ~(1u << a);
    }
    ++S().version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    return (S().collides[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

std::uint32_t Physics::GetLayerCollisionMask(int layer) {
    return Valid(layer) ? S().collides[static_cast<std::size_t>(layer)] : 0u;
}

void Physics::ResetSettings() {
    S().Reset();
}

std::uint32_t Physics::collisionMatrixVersion() {
    return S().version;
}

int Physics::LayerFromLayermask(std::uint32_t mask) {
    // The index of the highest set bit: 16 has 27 leading zeros and gives 4, and so does 17. An
    // empty mask has 32 and gives -1.
    return 31 - std::countl_zero(mask);
}

std::optional<RaycastHit> Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                           std::uint32_t layerMask) {
    Scene* scene = Scene::Current();
    // Without a current scene the ray simply hits nothing.
    if (scene == nullptr) return std::nullopt;
    return PhysicsWorld::Of(*scene).Raycast(origin, direction, distance, layerMask);
}

}  // namespace engine
