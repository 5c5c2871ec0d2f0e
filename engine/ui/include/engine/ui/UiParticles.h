// Particles drawn on the canvas, in canvas order: coin showers, bursts and confetti over the panels.
#pragma once

#include <memory>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

/// Takes the world's particle definitions as they are: the cloud lives in the widget's own frame (so it follows
/// a sliding counter), emitted from its pivot, its metres drawn at `unitsPerMetre` canvas units. Draws where the
/// widget sits in the tree, so later siblings cover it and it covers earlier ones. Catches no touches.
class UiParticles : public Graphic {
public:
    UiParticles() { raycastTarget = false; }
    explicit UiParticles(ParticleSystemDef definition) : def(std::move(definition)) { raycastTarget = false; }

    ParticleSystemDef def;
    /// Canvas units per metre of the definition: at 100 a 0.3 m coin is 30 units across and falls at 981 units/s².
    float unitsPerMetre = 100.0f;
    /// Runs on wall time, so menus shown at time scale 0 still sparkle.
    bool unscaledTime = true;
    /// A soft dot when unset.
    std::shared_ptr<Texture> texture;

    void Play() { emitter_.Play(); }
    void Stop(bool clear = false) { emitter_.Stop(clear); }
    void Emit(int count) { emitter_.Emit(def, count, nullptr); }
    bool isPlaying() const { return emitter_.isPlaying(); }
    int particleCount() const { return static_cast<int>(emitter_.particles().size()); }
    /// Advances by `deltaTime` seconds; Update calls it with the frame's time.
    void Simulate(float deltaTime) { emitter_.Simulate(def, deltaTime, nullptr); }

    void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleEmitter emitter_;
};

}  // namespace engine::ui
