/*
 * Stores a material's fixed render state and its named float, colour and texture properties. The
 * constructor feeds the definition's colour and texture through the same setters callers use,
 * under "_Color" and "_MainTex". Each property kind has its own table, searched linearly by Find
 * and filled by Put, so one name can exist in several tables at once.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(MaterialDef def)
    : name_(std::move(def.name)),
      shading_(def.shading),
      blend_(def.blend),
      fog_(def.fog),
      renderQueue_(def.renderQueue),
      depthTest_(def.depthTest) {
    SetColor("_Color", def.color);
    // A missing texture is not stored, so HasProperty("_MainTex") stays false until one is set.
    if (def.texture) SetTexture("_MainTex", std::move(def.texture));
}

int Material::renderQueue() const {
    // A negative queue means it was not chosen, and the blend mode decides. Zero is a valid
    // explicit queue.
    if (renderQueue_ >= 0) return renderQueue_;
    return blend_ == BlendMode::Opaque ? 2000 : 3000;
}

template <class T>
const T* Material::Find(const Table<T>& table, std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return &value;
    }
    return nullptr;
}

template <class T>
void Material::Put(Table<T>& table, std::string_view name, T value) {
    // An existing entry is overwritten in place, which keeps names unique within a table.
    for (auto& [key, existing] : table) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    table.emplace_back(std::string(name), std::move(value));
}

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* v = Find(floats_, name);
    return v != nullptr ? *v : fallback;
}

void Material::SetColor(std::string_view name, glm::vec4 value) { Put(colors_, name, value); }

glm::vec4 Material::GetColor(std::string_view name, glm::vec4 fallback) const {
    const glm::vec4* v = Find(colors_, name);
    return v != nullptr ? *v : fallback;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(textures_, name, std::move(texture));
}

const Texture* Material::GetTexture(std::string_view name) const {
    const auto* v = Find(textures_, name);
    // Null comes back both for an unknown name and for a name stored with a null texture;
    // HasProperty tells the two apart.
    return v != nullptr ? v->get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return Find(floats_, name) != nullptr || Find(colors_, name) != nullptr || Find(textures_, name) != nullptr;
}

}  // namespace engine
