// Vehicle: the surface of a racing car that the level, the finish line and the level flow talk to.
#pragma once

#include "Core/UnlockableContentScriptable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace engine {
class Transform;
}

namespace Tarvo {

/// Base of the player's car and of the AI drivers. The world code calls only what is declared here, so the
/// driving model and the opponents' drivers plug in by deriving from it; every operation does nothing unless a
/// subclass gives it a meaning.
class Vehicle : public engine::Component {
public:
    /// Assembles the car from four items (car, body, wheel, flag); any may be null when the catalogue lacks it.
    virtual void Init(const UnlockableContentScriptable* car, const UnlockableContentScriptable* body,
                      const UnlockableContentScriptable* wheel, const UnlockableContentScriptable* flag);
    /// 1 is the leader. Called whenever the race order changes.
    virtual void UpdateRank(int rank) { m_rank = rank; }
    /// The car crossed the finish line.
    virtual void StopCar();
    /// The race was lost.
    virtual void LevelFailed() {}
    /// The race starts: the motor sound gets ready.
    virtual void InitMotorAudioSource() {}
    /// On the podium: out of the physics, moved by code only.
    virtual void SetCarKinematic() {}

    /// AI drivers only: who they race and where the finish is; `aiRank` 0 for the first opponent.
    virtual void SetAISpecificSettings(Vehicle& /*player*/, engine::Transform& /*arrival*/, int /*aiRank*/) {}
    /// AI drivers only: the player's vehicle was (re)created.
    virtual void SetPlayerCar(Vehicle& /*player*/, engine::Transform& /*arrival*/) {}
    /// An AI opponent, as opposed to the player's car.
    virtual bool isOpponent() const { return false; }

    /// The last rank told to this car; 0 before any.
    int rank() const { return m_rank; }
    /// World position of the car's chassis (its object when it has no chassis body).
    glm::vec3 position() const;

    /// The throttle is on.
    bool isMoving = false;
    /// The chassis body.
    engine::Ref<engine::RigidBody> rigidBody;
    /// The name plate following the car, when there is one.
    engine::Ref<engine::Object> fakeId;
    /// The car item whose model the car shows (a catalogue entry); null before a model is mounted.
    const UnlockableContentScriptable* carItem = nullptr;

private:
    int m_rank = 0;
};

}  // namespace Tarvo
