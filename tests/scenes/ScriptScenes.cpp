// Scenes for the UI scripts. "ui-flows": the game as launched, with a bench of buttons over its views, so that the
// scripted flows of tests/scripts/ui-flows can open panels and popups one after another, go back, hold a
// repeating button, watch a rewarded video (or spend a ticket on it through the chooser) and meet a click catcher
// before the menus have their own buttons.
#include <cstdio>
#include <string>

#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/MainSceneManager.h"
#include "SandboxScenes.h"
#include "UI/AUIManager.h"
#include "UI/IconPainter.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/UiBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Image.h"

namespace sandbox {

namespace {

using Tarvo::PushButton;
using Tarvo::UiBuilder;
using Tarvo::UiLook::ButtonRole;

/// Above the popups, so its buttons stay reachable while one is open.
constexpr int kBenchOrder = 40;
constexpr glm::vec2 kBenchButton{320.0f, 120.0f};
/// s the busy button's click catcher covers the screen.
constexpr float kBusySeconds = 1.0f;

/// Builds the bench once the main scene's UI manager is there, and opens the main panel as scene start will.
class FlowBench : public engine::Component {
protected:
    void Update() override {
        if (m_catcher) return;
        Tarvo::AUIManager* manager = scene().FindObjectOfType<Tarvo::AUIManager>();
        if (manager == nullptr) return;
        Build(*manager);
        manager->OpenPanel<Tarvo::MainPanel>();
    }

private:
    PushButton& Add(engine::Object& canvas, const std::string& name, const std::string& caption, int row,
                    bool right = false) {
        const glm::vec2 anchor{right ? 1.0f : 0.0f, 0.0f};
        const glm::vec2 at{(right ? -1.0f : 1.0f) * (kBenchButton.x / 2.0f + 20.0f),
                           kBenchButton.y / 2.0f + 20.0f + static_cast<float>(row) * (kBenchButton.y + 10.0f)};
        return UiBuilder::Button(canvas, name, caption, ButtonRole::Secondary, anchor, at, kBenchButton);
    }

    void Build(Tarvo::AUIManager& manager) {
        engine::Object& canvas = UiBuilder::Canvas(scene(), "FlowBench", kBenchOrder);
        canvas.SetActive(false);  // the ad button reads its kind when it is enabled
        const auto on = [](PushButton& button, auto action) { button.Listen(button.onClick, action); };
        on(Add(canvas, "OpenMain", "MAIN", 5), [&manager] { manager.OpenPanel<Tarvo::MainPanel>(); });
        on(Add(canvas, "OpenGarage", "GARAGE", 4), [&manager] { manager.OpenPanel<Tarvo::GaragePanel>(); });
        on(Add(canvas, "OpenSettings", "SETTINGS", 3), [&manager] { manager.OpenPopup<Tarvo::SettingsPopup>(); });
        on(Add(canvas, "OpenFlag", "FLAG", 2), [&manager] { manager.OpenPopup<Tarvo::SelectFlagPopup>(); });
        on(Add(canvas, "OpenRating", "RATING", 1), [&manager] { manager.OpenPopup<Tarvo::RatingPopup>(); });
        on(Add(canvas, "Back", "BACK", 0), [&manager] { manager.Back(false); });
        // The item popup as the win screen's full gauge opens it, with an item still to be won.
        on(Add(canvas, "OpenItem", "ITEM", 6), [&manager] {
            Tarvo::GameDatas& datas = Tarvo::ApplicationManager::datas();
            const Tarvo::UnlockableContentScriptable* item =
                datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
            auto* popup = manager.OpenPopup<Tarvo::ItemUnlockPopup>();
            if (popup != nullptr && item != nullptr) popup->Init(Tarvo::ClaimType::Shop, *item, &manager, false);
        });

        PushButton& repeat = Add(canvas, "RepeatButton", "0", 2, true);
        repeat.m_repeatOnHold = true;
        repeat.m_holdDelay = 0.5f;
        repeat.m_holdFrequency = 0.1f;
        on(repeat, [this, &repeat] { repeat.SetText(std::to_string(++m_repeats)); });

        PushButton& ad = Add(canvas, "WatchAd", "WATCH AD", 1, true);
        ad.AdButton = true;
        on(ad, [&ad] {
            Tarvo::MainSceneManager::ShowRewardedVideo(
                [&ad](Tarvo::RewardedVideoEvent e) {
                    ad.SetText(e == Tarvo::RewardedVideoEvent::Rewarded ? "EARNED" : "NOT EARNED");
                },
                "bench");
        });

        // A video a ticket can replace: the chooser asks which, unless tickets are off or none is owned.
        PushButton& offer = Add(canvas, "OfferVideo", "OFFER", 3, true);
        UiBuilder::ButtonIcon(offer, Tarvo::IconPainter::kRewardedVideo)
            .object()
            .AddComponent<Tarvo::RVTicketIconReplacer>();
        on(offer, [&manager, &offer] {
            manager.GetPopup<Tarvo::WouldYouRatherPopup>()->Init(
                [&offer] {
                    Tarvo::MainSceneManager::ShowRewardedVideo(
                        [&offer](Tarvo::RewardedVideoEvent e) {
                            offer.SetText(e == Tarvo::RewardedVideoEvent::Rewarded ? "EARNED" : "NOT EARNED");
                        },
                        "bench");
                },
                [&offer] {
                    Tarvo::ApplicationManager::RemoveSkipTokens(1);
                    offer.SetText("TICKET");
                },
                "RV_Bench");
        });

        on(Add(canvas, "Busy", "BUSY", 0, true), [this] { StartRoutine(Busy()); });
        // A screen's catcher during a timed sequence: invisible, over everything, taking every touch.
        m_catcher = UiBuilder::Stretched(canvas, "ClickCatcher");
        UiBuilder::Backdrop(*m_catcher, "Catch", glm::vec4(0.0f));
        m_catcher->SetActive(false);
        canvas.SetActive(true);
    }

    engine::Routine Busy() {
        if (m_catcher) m_catcher->SetActive(true);
        co_await engine::WaitRealtime{kBusySeconds};
        if (m_catcher) m_catcher->SetActive(false);
    }

    engine::Ref<engine::Object> m_catcher;
    int m_repeats = 0;
};

void BuildFlows(engine::Scene& scene) {
    static Tarvo::GameBoot::Content content;
    static const bool loaded = [] {
        const Tarvo::ContentResult result = Tarvo::GameBoot::LoadContent(content);
        if (!result.ok()) std::fprintf(stderr, "ui-flows: %s\n", result.error.c_str());
        return result.ok();
    }();
    if (!loaded) return;
    // Flows must not hang on the machine's network: the country lookup fails at once.
    content.services.geolocationUrl = "http://127.0.0.1:1/json";
    Tarvo::GameBoot::RegisterScenes(content);
    engine::SceneLoader::Of(scene).Load("Boot");
    engine::Object& bench = scene.CreateObject("FlowBenchBuilder");
    bench.SetPersistent(true);
    bench.AddComponent<FlowBench>();
}

const SceneRegistrar flows{{"ui-flows", "the game with a bench of buttons that open its views, repeat on hold, "
                                        "watch an ad and put up a click catcher (the scripted flows' scene)",
                            [](engine::Scene& scene) { BuildFlows(scene); }}};

}  // namespace

}  // namespace sandbox
