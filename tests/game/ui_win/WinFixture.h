// WinFixture: the main scene's views over the fixture catalogue's data, as the win screens find them after a win.
#pragma once

#include <memory>

#include "Core/GameDatas.h"
#include "FixtureCatalogue.h"
#include "UiFixture.h"
#include "World/GameServices.h"
#include "engine/platform/PreferenceStore.h"

namespace Tarvo::Fixtures {

class WinFixture : public UiFixture {
protected:
    WinFixture() {
        Configure(config);
        config.game.softGainByCollectible = 10;
        config.isInitialized = true;
        preferences = std::make_unique<engine::PreferenceStore>(data.path() / "prefs.json");
        datas = std::make_unique<GameDatas>(assets, config, *preferences);
        GameServices& services = GameServices::Current();
        services.config = &config;
        services.assets = &assets;
        services.datas = datas.get();
    }
    ~WinFixture() override { GameServices::Current() = GameServices{}; }

    /// Runs `seconds` of game time at 60 frames a second.
    void Run(float seconds) { runner.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Owns every random item (bodies, wheels, flags and effects of the Shop).
    void UnlockEveryRandomItem() {
        for (UnlockableContentType kind : {UnlockableContentType::BODY, UnlockableContentType::WHEEL,
                                           UnlockableContentType::FLAG, UnlockableContentType::FX}) {
            const auto& items = datas->GetUnlockableContentArray(kind);
            for (int i = 0; i < static_cast<int>(items.size()); ++i) datas->UnlockContent(kind, i);
        }
    }

    GameConfig config;
    GameAssets assets = Catalogue();
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
};

}  // namespace Tarvo::Fixtures
