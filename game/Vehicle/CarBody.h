// CarBody: the root component of every car model: takes the paint and offers the flag, crown and name-plate mounts.
#pragma once

#include "Core/GameDatas.h"
#include "Core/UnlockableContentScriptable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

/// The paint is the renderer's first material: painting replaces that shared material, so every object drawing
/// through this renderer shows it; no material is copied. Other sub-meshes (trim, glass, lights) keep theirs.
class CarBody : public engine::Component {
public:
    /// Authored: the renderer whose first material is the paint.
    engine::Ref<engine::MeshRenderer> m_renderer;
    /// Authored: where the flag is mounted on this model.
    engine::Ref<engine::Object> flagTransform;
    /// Authored: the point over the roof where the leader's crown sits.
    engine::Ref<engine::Object> crownTransform;
    /// Authored: the point the floating name plate follows.
    engine::Ref<engine::Object> namePlateTransform;
    /// Authored: m, the top of the roof in the chassis frame (the model carries a collider up to it, so the
    /// car on its back rests on its roof, not on the chassis under it); 0: the model has no roof of its own.
    float m_roofY = 0.0f;

    /// Paints with the material of the equipped body item.
    void Init(const GameDatas& datas);
    /// Paints with `content`'s material. A name the material library does not hold logs
    /// "Unknown material: <name>" and leaves the paint as it is.
    void Init(const UnlockableContentScriptable& content);
    /// Greys an opponent's model: every material of the paint renderer is replaced by a copy coloured
    /// (s, s, s, 1), so the shared paints of the player's car stay as they are.
    void Grey(float saturation);
};

}  // namespace Tarvo
