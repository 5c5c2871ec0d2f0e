// Facts about the device: network, screen, safe area, system language and the cultures it knows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Culture.h"

namespace engine {

/// A rectangle in screen pixels, origin bottom-left (as the UI canvas measures).
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

class Device {
public:
    /// True when some interface other than the loopback is up and running with an IPv4 or IPv6 address, unless
    /// set. The interfaces are listed again at most every 0.5 s; in between the last answer holds.
    static bool IsNetworkReachable();
    /// Overrides the answer (tests and scripted flows that must not depend on the machine); nullopt asks again.
    static void SetNetworkReachable(std::optional<bool> reachable);

    /// Screen size in pixels: the value set by SetScreenSize (the window shell sets its drawable size), else the
    /// desktop display mode when SDL's video is running, else 1280×720.
    static glm::ivec2 ScreenSize();
    static void SetScreenSize(glm::ivec2 pixels);
    /// The part of the screen free of notches and rounded corners: the whole screen on a desktop, unless set.
    static ScreenRect SafeArea();
    /// Overrides the safe area (tests; a phone port); nothing returns to the whole screen.
    static void SetSafeArea(std::optional<ScreenRect> area);

    /// The user's first preferred language as an English name the way game engines report it ("French",
    /// "ChineseSimplified", "Unknown" for a language outside the list); "English" when the system names none.
    static std::string SystemLanguage();
    /// The engine name of a language given as a locale code ("fr", "pt_BR", "zh-Hant"); "Unknown" if unlisted.
    static std::string LanguageName(std::string_view localeCode);

    /// ICU's cultures that name a region, in ICU's order (alphabetical identifiers), with English display names.
    static const std::vector<Culture>& Cultures();
    /// The first culture whose English name contains `languageName` (exact, case-sensitive), else the first
    /// containing "English".
    static Culture ChooseCulture(std::string_view languageName);
};

}  // namespace engine
