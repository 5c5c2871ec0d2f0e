// ServicesFixture: a scene stepped frame by frame with the service layer started in it, in a fresh data folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Services/ServiceSettings.h"
#include "Services/ZTRemoteConfig.h"
#include "Services/ZTSdk.h"
#include "TempDataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Tarvo::Fixtures {

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() { engine::Log::SetEcho(false); }
    ~ServicesFixture() override {
        ZTRemoteConfig::ClearOverrides();
        engine::Log::SetEcho(true);
    }

    void StartServices() { ZTSdk::Initialize(scene, settings); }

    /// Runs frames until `done` holds; the pause only keeps the loop from spinning while a web worker waits.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 2000; ++frame) {
            runner.Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    TempDataFolder folder;
    ServiceSettings settings;
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
};

}  // namespace Tarvo::Fixtures
