// ServiceSettings: where the service layer and the country lookup reach out, and how the house video behaves.
#pragma once

#include <map>
#include <string>

namespace Tarvo {

/// The "services" section of the configuration file. Every default is a working offline setting.
struct ServiceSettings {
    /// IP-geolocation service answering a GET with a JSON object holding "countryCode".
    std::string geolocationUrl = "http://ip-api.com/json";
    float geolocationTimeout = 5.0f;  // s
    /// Remote-configuration service answering a GET with a flat JSON object of keys; empty: none is asked.
    std::string remoteConfigUrl;
    float remoteConfigTimeout = 5.0f;  // s
    /// s of unscaled time from start (and after each show) until the house rewarded video is ready.
    float rewardedReadyDelay = 2.0f;
    /// s the house rewarded video runs; closing it earlier earns nothing.
    float houseVideoDuration = 5.0f;
    /// Attribution event token (six characters) per total of completed levels.
    std::map<int, std::string> attributionTokens;
};

}  // namespace Tarvo
