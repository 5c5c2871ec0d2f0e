// PlayerNameplate: the tag over the player's vehicle in the main menu: the player's name, rank and flag.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {

class Vehicle;

/// Follows its vehicle on screen, `m_offset` pixels from it, from `Init` until `Reset` or until the vehicle is
/// gone.
class PlayerNameplate : public engine::Component {
public:
    /// Authored parts of the plate.
    engine::Ref<engine::TextMesh> m_nameText;
    engine::Ref<engine::TextMesh> m_rankText;  // "RANK " and the player's rank
    /// Screen pixels from the vehicle's screen point, and the viewport they are measured in.
    glm::vec2 m_offset{0.0f, 150.0f};
    glm::vec2 viewport{1920.0f, 1080.0f};
    /// The plate is set up and follows its target.
    bool nameplateInit = false;

    void Init(Vehicle& car);
    /// Name, rank and flag from the saved data.
    void SetupPlayerNameplateInfos();
    /// Stops following.
    void Reset() { nameplateInit = false; }

    const std::string& name() const { return m_name; }
    const std::string& rankLine() const { return m_rankLine; }
    /// The sprite name of the flag shown.
    const std::string& flagSprite() const { return m_flagSprite; }
    /// Pixels, origin bottom left.
    glm::vec2 screenPosition() const { return m_screenPosition; }

protected:
    void LateUpdate() override;

private:
    void Follow();

    engine::Ref<engine::Object> m_target;
    std::string m_name;
    std::string m_rankLine;
    std::string m_flagSprite;
    glm::vec2 m_screenPosition{0.0f};
};

}  // namespace Tarvo
