// ZTRemoteConfig: remote configuration values for this launch, from options, a data-folder file or a URL.
#pragma once

#include <string>
#include <string_view>

#include "Services/ServiceSettings.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
}

namespace Tarvo {

/// Values are gathered once per launch: the answer of `remoteConfigUrl` (when set), overlaid by the flat JSON
/// object in "remote-config.json" of the data folder, overlaid by the command line's `--remote Key=Value`
/// options. Callbacks.OnInitialized is raised exactly once per launch, on the main thread, in a frame after
/// Initialize, whether any value came or not. Static like the rest of the service layer; main thread only.
class ZTRemoteConfig {
public:
    static constexpr const char* kFileName = "remote-config.json";

    struct CallbackList {
        /// Raised once the values are in (or the fetch ended without them); true when some value came.
        engine::Event<bool> OnInitialized;
    };
    static inline CallbackList Callbacks;

    /// A value that wins over the file and the URL; the command line adds these before the launch starts.
    static void AddOverride(std::string key, std::string value);
    static void ClearOverrides();

    /// Starts this launch's fetch; web answers come through the scene's web requests.
    static void Initialize(engine::Scene& scene, const ServiceSettings& settings);
    /// Raises OnInitialized once the fetch has ended, no earlier than the frame after Initialize.
    static void Update();
    /// Ends the launch: values and readiness are forgotten (overrides are kept), a pending answer is dropped.
    static void Shutdown();

    static bool isInitialized();
    /// The value's text, or "" when the key is absent.
    static std::string GetStringValue(std::string_view key);
    /// The value as an integer (a number, or a text holding a decimal integer), or 0 when absent or not one.
    static int GetIntValue(std::string_view key);
};

}  // namespace Tarvo
