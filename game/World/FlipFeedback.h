// FlipFeedback: the floating text that rewards a flip: rises, fades and goes, staying upright over the car.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {

/// Every frame, with s = elapsed / m_duration: the container's local y = m_yCurve(s) × m_yfinalPos (x and z
/// kept), the text's alpha = m_alphaCurve(s), and the object's world rotation is reset so the text stays upright
/// whatever the car does. After m_endTimer seconds the object destroys itself; with the defaults it lives 3 s
/// although its curves are normalised over 2 s, so the last second reads the curves beyond 1.
class FlipFeedback : public engine::Component {
public:
    /// Authored: the moving part (text and effect).
    engine::Ref<engine::Object> m_container;
    /// Authored: the text whose alpha fades.
    engine::Ref<engine::TextMesh> m_tmp;
    /// Authored: the decoration effect.
    engine::Ref<engine::ParticleSystem> m_ps;
    /// Authored: rise profile over normalised time.
    engine::Curve m_yCurve;
    /// Authored, m: height reached where the rise curve is 1.
    float m_yfinalPos = 2.0f;
    /// Authored: text alpha over normalised time.
    engine::Curve m_alphaCurve;
    /// s that normalise the curves.
    float m_duration = 2.0f;
    /// s after which the object is destroyed.
    float m_endTimer = 3.0f;

    /// The container's local position as last set.
    glm::vec3 newPos() const { return m_newPos; }
    /// s since the feedback appeared.
    float elapsed() const { return m_t; }

protected:
    void Update() override;

private:
    glm::vec3 m_newPos{0.0f};
    float m_t = 0.0f;
};

}  // namespace Tarvo
