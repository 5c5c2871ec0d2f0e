/*
 * Answers questions about the machine: network, screen, safe area, language and cultures. Network
 * state, screen size and safe area each have an override that wins over the real value, all
 * guarded by one mutex. Language codes are split into lower-case parts and looked up in a table of
 * names, with Chinese decided by its script or region. Cultures come from ICU, are listed once and
 * then searched by English name.
 */
#include "engine/platform/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>
#include <utility>

#include <SDL.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

// Guards the overrides and the cached network state below. It is not recursive, so no method may
// call another that locks it while holding it.
std::mutex deviceMutex;
std::optional<glm::ivec2> screenSizeOverride;
std::optional<bool> networkOverride;
// Listing the interfaces costs about 50 µs (a netlink round trip): too much to pay every frame.
constexpr auto kNetworkRecheck = std::chrono::milliseconds(500);
// Empty until the first probe, so networkCached is not read before it holds a real result.
std::optional<std::chrono::steady_clock::time_point> networkCheckedAt;
bool networkCached = false;
std::optional<ScreenRect> safeAreaOverride;

// The language names game engines report, by ISO 639 code. Chinese is split by script below.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Splits at '-' and '_' and stops at '.' or '@', dropping the encoding or modifier:
// "zh-Hant_TW.UTF-8" gives "zh", "hant", "tw".
std::vector<std::string> SplitLocale(std::string_view code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= an empty code still yields one empty part, so the result has at least one element.
    while (start <= code.size()) {
        const std::size_t end = std::min(code.find_first_of("-_.@", start), code.size());
        parts.push_back(Lower(code.substr(start, end - start)));
        if (end == code.size() || code[end] == '.' || code[end] == '@') break;
        start = end + 1;
    }
    return parts;
}

std::string ChineseName(const std::vector<std::string>& parts) {
    // Skips the language itself, so parts must not be empty. "zh_TW" and "zh-Hant" are
    // Traditional; "zh" and "zh_CN" fall to Simplified.
    const bool traditional = std::any_of(parts.begin() + 1, parts.end(), [](const std::string& part) {
        return part == "hant" || part == "tw" || part == "hk" || part == "mo";
    });
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
}

std::vector<Culture> ListCultures() {
    std::vector<Culture> cultures;
    int count = 0;
    // The array belongs to ICU and must not be freed.
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int i = 0; i < count; ++i) {
        const icu::Locale& locale = locales[i];
        // Language-only locales are left out: "en" is skipped, "en_US" is kept.
        if (locale.getCountry()[0] == '\0') continue;
        icu::UnicodeString name;
        locale.getDisplayName(icu::Locale::getEnglish(), name);
        Culture culture{.id = locale.getName(), .englishName = {}};
        name.toUTF8String(culture.englishName);
        cultures.push_back(std::move(culture));
    }
    return cultures;
}

bool UsableInterface(const ifaddrs& entry) {
    // getifaddrs can list an interface without an address, so this test must come before the
    // family is read.
    if (entry.ifa_addr == nullptr) return false;
    const int family = entry.ifa_addr->sa_family;
    const unsigned flags = entry.ifa_flags;
    return (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
           (flags & IFF_LOOPBACK) == 0;
}

}  // namespace

// True when at least one interface other than loopback is up and running with an IP address; no
// remote host is contacted. Results are reused for kNetworkRecheck: a probe at 0 ms still answers
// at 400 ms, while a call at 500 ms probes again.
bool Device::IsNetworkReachable() {
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(deviceMutex);
        if (networkOverride) return *networkOverride;
        if (networkCheckedAt && now - *networkCheckedAt < kNetworkRecheck) return networkCached;
    }
    // The probe runs with the mutex released, so other callers are not held up by it. Two threads
    // may then probe at once, and the later one to finish sets the cache.
    ifaddrs* list = nullptr;
    bool reachable = false;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
            reachable = UsableInterface(*entry);
        }
        freeifaddrs(list);
    }
    std::lock_guard lock(deviceMutex);
    networkCheckedAt = now;
    networkCached = reachable;
    return reachable;
}

void Device::SetNetworkReachable(std::optional<bool> reachable) {
    std::lock_guard lock(deviceMutex);
    // An empty value ends the override and returns to probing.
    networkOverride = reachable;
}

glm::ivec2 Device::ScreenSize() {
    {
        std::lock_guard lock(deviceMutex);
        if (screenSizeOverride) return *screenSizeOverride;
    }
    SDL_DisplayMode mode;
    // Display 0 can only be asked once SDL's video is running; before that, or on failure, the
    // fixed size below is used.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {1280, 720};
}

void Device::SetScreenSize(glm::ivec2 pixels) {
    std::lock_guard lock(deviceMutex);
    screenSizeOverride = pixels;
}

ScreenRect Device::SafeArea() {
    {
        std::lock_guard lock(deviceMutex);
        if (safeAreaOverride) return *safeAreaOverride;
    }
    // The lock has been released by now because ScreenSize takes the same mutex. An overridden
    // screen size therefore shapes the default safe area too.
    const glm::ivec2 size = ScreenSize();
    return {.x = 0.0f, .y = 0.0f, .width = static_cast<float>(size.x), .height = static_cast<float>(size.y)};
}

void Device::SetSafeArea(std::optional<ScreenRect> area) {
    std::lock_guard lock(deviceMutex);
    safeAreaOverride = area;
}

std::string Device::LanguageName(std::string_view localeCode) {
    const std::vector<std::string> parts = SplitLocale(localeCode);
    if (parts.empty()) return "Unknown";
    if (parts.front() == "zh") return ChineseName(parts);
    // Only the first part is compared, so "de_AT" and "de" both give German.
    for (const auto& [code, name] : kLanguages) {
        if (parts.front() == code) return std::string(name);
    }
    return "Unknown";
}

std::string Device::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return "English";
    std::string language = "English";
    if (locales[0].language != nullptr) {
        std::string code = locales[0].language;
        // The country is needed to tell the Chinese scripts apart: "zh" with "TW" becomes "zh_TW"
        // and gives ChineseTraditional.
        if (locales[0].country != nullptr) code += std::string("_") + locales[0].country;
        language = LanguageName(code);
    }
    // One call frees the whole list, strings included, so the code was copied out beforehand.
    SDL_free(locales);
    return language;
}

const std::vector<Culture>& Device::Cultures() {
    // Built on first use and kept for the life of the process, so returned references stay valid.
    static const std::vector<Culture> cultures = ListCultures();
    return cultures;
}

Culture Device::ChooseCulture(std::string_view languageName) {
    const std::vector<Culture>& cultures = Cultures();
    // A case-sensitive substring search that takes the first hit in ICU's order; an empty fragment
    // matches the first culture.
    const auto containing = [&](std::string_view fragment) {
        return std::find_if(cultures.begin(), cultures.end(), [&](const Culture& culture) {
            return culture.englishName.find(fragment) != std::string::npos;
        });
    };
    if (auto it = containing(languageName); it != cultures.end()) return *it;
    if (auto it = containing("English"); it != cultures.end()) return *it;
    // Reached only if the list has no English culture at all, so the caller still gets a usable
    // one.
    return Culture{.id = "en_US", .englishName = "English (United States)"};
}

}  // namespace engine
