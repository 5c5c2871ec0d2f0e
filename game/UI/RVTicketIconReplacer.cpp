/*
 * Switches an icon image between a video and a ticket picture according to the player's token
 * count. Awake records the image and its colour, then subscribes through Follow, at once or when
 * the configuration arrives; Refresh does the switching and reads the current services each time.
 */
#include "UI/RVTicketIconReplacer.h"

#include "Core/ApplicationManager.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "UI/SpriteLibrary.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Tarvo {

namespace {

/// The ticket stands a little smaller than the video it replaces, so both fill the button alike.
constexpr float kTicketScale = 0.8f;

}  // namespace

void RVTicketIconReplacer::Awake() {
    if (auto* image = object().GetComponent<engine::ui::Image>()) {
        m_iconGO = *image;
        // Must be recorded before the first Refresh, which may turn the image white; the video
        // icon gets this colour back.
        imageColor = image->color;
        image->preserveAspect = true;
    }
    GameConfig* config = GameServices::Current().config;
    if (config == nullptr) return;
    if (config->isInitialized) {
        Follow();
    } else {
        m_configWait = config->onInitialized.Join([this] {
            m_configWait.Reset();
            Follow();
            // OnEnable may have run before the configuration was ready and done nothing, so a
            // visible icon catches up here; a hidden one refreshes when next enabled.
            if (object().activeInHierarchy()) Refresh();
        });
    }
}

void RVTicketIconReplacer::Follow() {
    const GameConfig* config = GameServices::Current().config;
    if (config == nullptr || config->game.skipItFeature != 1) return;
    m_ticketChange = ApplicationManager::onCheckForTicketIcon.Join([this] { Refresh(); });
}

void RVTicketIconReplacer::OnEnable() {
    const GameConfig* config = GameServices::Current().config;
    if (config != nullptr && config->isInitialized && config->game.skipItFeature != 0) Refresh();
}

void RVTicketIconReplacer::Refresh() {
    engine::ui::Image* image = m_iconGO.get();
    const GameServices& services = GameServices::Current();
    if (image == nullptr || services.config == nullptr || services.datas == nullptr) return;
    const bool ticket = services.datas->totalSkipItTokens() >= 1;
    const std::string& sprite = ticket ? services.config->game.ticketIcon : services.config->game.rvIcon;
    // An unregistered name keeps the current sprite, but the colour and scale below still change.
    if (SpriteLibrary::Has(sprite)) image->sprite = SpriteLibrary::Get(sprite);
    image->color = ticket ? glm::vec4(1.0f) : imageColor;
    const float scale = ticket ? kTicketScale : 1.0f;
    image->object().transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace Tarvo
