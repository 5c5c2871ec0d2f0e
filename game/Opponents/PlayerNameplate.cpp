/*
 * Places a tag at a fixed pixel offset from a vehicle and fills it from the saved player data.
 * Init stores the target, works out a first position, loads the infos and then raises the flag
 * that lets LateUpdate repeat the positioning.
 */
#include "Opponents/PlayerNameplate.h"

#include "Core/GameAssets.h"
#include "Core/GameDatas.h"
#include "Opponents/PlayerFlag.h"
#include "World/GameServices.h"
#include "World/Vehicle.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace Tarvo {

void PlayerNameplate::Init(Vehicle& car) {
    m_target = car.object();
    Follow();
    SetupPlayerNameplateInfos();
    nameplateInit = true;
}

void PlayerNameplate::SetupPlayerNameplateInfos() {
    const GameServices& services = GameServices::Current();
    // Without both services the strings and text meshes keep what they had, though Init still
    // marks the plate as set up.
    if (services.assets == nullptr || services.datas == nullptr) return;
    const GameAssets& assets = *services.assets;
    const GameDatas& datas = *services.datas;
    m_name = datas.playerName();
    m_rankLine = "RANK " + std::to_string(datas.playerRank());
    // The menu shows the selectable flag of the chosen nation; with none chosen, the nation list's default.
    if (std::string flag = PlayerFlag::Sprite(assets, datas.selectedNationIndex()); !flag.empty()) {
        m_flagSprite = std::move(flag);
    }
    if (auto* text = m_nameText.get()) text->text = m_name;
    if (auto* text = m_rankText.get()) text->text = m_rankLine;
}

void PlayerNameplate::Follow() {
    const engine::Object* target = m_target.get();
    const engine::Camera* camera = engine::Camera::Main(scene());
    // With no target or main camera the last position stays.
    if (target == nullptr || camera == nullptr) return;
    m_screenPosition = glm::vec2(camera->WorldToScreen(target->transform().position(), viewport)) + m_offset;
}

void PlayerNameplate::LateUpdate() {
    if (!m_target) {
        // Cleared for good: following starts again with another Init.
        nameplateInit = false;
        return;
    }
    if (nameplateInit) Follow();
}

}  // namespace Tarvo
