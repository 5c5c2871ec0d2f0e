// FakeId: the floating name tag over a car in races against opponents: nickname, nation flag and rank.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "World/NameTag.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {

struct GameAssets;

/// Opponents get a random nickname and flag so they pass for other players; the player's tag shows the saved
/// name and nation. The tag lives in the level's tag container, in the world: every frame after all movement
/// it sits `m_offset` metres from its car, facing the main camera.
class FakeId : public NameTag {
public:
    /// Authored parts of the tag.
    engine::Ref<engine::TextMesh> m_nickname;
    engine::Ref<engine::TextMesh> m_rankText;  // "#" and the rank
    engine::Ref<engine::Object> m_rankImage;   // the badge behind the rank, bounced when the rank changes
    /// Holds the picture of the nation's flag: the cloth of a flag design, centred on it and facing the camera.
    engine::Ref<engine::Object> m_originFlag;
    /// Authored: the bounce's ease over its 0.3 s, 0 at both ends so the badge comes back to its size.
    engine::Curve m_bounceCurve{std::vector<engine::Keyframe>{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    /// Authored: m from the car's position to the tag.
    glm::vec3 m_offset{0.0f, 2.4f, 0.0f};

    /// Registers the name-tag template "FakeId".
    static void RegisterTemplate();

    void Init(Vehicle& car) override;
    /// Shows `rank`; the badge bounces only when it differs from the last one shown.
    void UpdateRank(int rank);

    const std::string& nickname() const { return m_nicknameValue; }
    /// The sprite name of the nation flag shown.
    const std::string& flagSprite() const { return m_flagSprite; }
    /// The flag design template pictured for it; empty when none.
    const std::string& flagDesign() const { return m_flagDesign; }
    /// The flag design that pictures a nation's flag sprite: the nation's place in the selectable flags (or in
    /// the nation list) picks one of the flag models, in catalogue order, over again when there are more nations.
    /// Empty for a sprite neither list names.
    static std::string FlagDesignFor(const GameAssets& assets, const std::string& sprite);
    int rank() const { return m_rank; }

protected:
    void LateUpdate() override;

private:
    /// Slides the tag along the screen so the whole block stays inside it while its car is on the screen (a car
    /// near an edge keeps its name; one off the screen takes its tag with it).
    void KeepOnScreen(const engine::Camera& camera);

    void SetNickname(std::string name);
    void ShowFlag(const GameAssets& assets);

    std::string m_nicknameValue;
    std::string m_flagSprite;
    std::string m_flagDesign;
    int m_rank = 0;
    engine::Ref<engine::Object> m_target;
};

}  // namespace Tarvo
