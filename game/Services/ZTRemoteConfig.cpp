#include "Services/ZTRemoteConfig.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebRequests.h"

namespace Tarvo {
namespace {

using Json = nlohmann::json;

struct Value {
    std::string text;
    std::optional<int> number;
};
using Values = std::map<std::string, Value, std::less<>>;

struct State {
    Values overrides;  // outlive launches: the command line sets them once, before the first
    Values fetched;    // the URL's answer, then the file's values over it
    Values values;     // what the getters read once the launch is initialised
    std::uint64_t launch = 0;  // an answer carrying an older launch number is dropped
    bool started = false;
    bool answered = false;
    bool raised = false;
    std::int64_t startFrame = 0;
};

State& state() {
    static State s;
    return s;
}

std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || code != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

Value FromText(std::string text) {
    Value v{std::move(text), std::nullopt};
    v.number = ParseInteger(v.text);
    return v;
}

Value FromJson(const Json& json) {
    if (json.is_string()) return FromText(json.get<std::string>());
    Value v{json.dump(), std::nullopt};
    if (json.is_number_integer()) v.number = ParseInteger(v.text);
    return v;
}

/// Adds the members of a flat JSON object to `into`; false when the text is not one.
bool Merge(std::string_view text, Values& into) {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return false;
    for (const auto& [key, value] : root.items()) into[key] = FromJson(value);
    return true;
}

void MergeDataFolderFile(Values& into) {
    const auto path = engine::Storage::DataFolder() / ZTRemoteConfig::kFileName;
    if (!engine::Storage::Exists(path)) return;
    const std::optional<std::string> text = engine::Storage::ReadFile(path);
    if (!text || !Merge(*text, into))
        engine::Log::Warning("Remote config: ", ZTRemoteConfig::kFileName, " is not a JSON object, ignored");
}

const Value* Find(std::string_view key) {
    const Values& values = state().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

void ZTRemoteConfig::AddOverride(std::string key, std::string value) {
    state().overrides[std::move(key)] = FromText(std::move(value));
}

void ZTRemoteConfig::ClearOverrides() { state().overrides.clear(); }

void ZTRemoteConfig::Initialize(engine::Scene& scene, const ServiceSettings& settings) {
    State& s = state();
    Shutdown();
    s.started = true;
    s.startFrame = engine::Time::frameCount();
    if (settings.remoteConfigUrl.empty()) {
        s.answered = true;
        return;
    }
    const std::uint64_t launch = s.launch;
    engine::WebRequests::Of(scene).Get(settings.remoteConfigUrl, settings.remoteConfigTimeout,
                                       [launch](const engine::WebResponse& response) {
                                           State& now = state();
                                           if (now.launch != launch) return;
                                           if (!response.ok) {
                                               engine::Log::Warning("Remote config: request failed: ", response.error);
                                           } else if (!Merge(response.body, now.fetched)) {
                                               engine::Log::Warning("Remote config: the answer is not a JSON object");
                                           }
                                           now.answered = true;
                                       });
}

void ZTRemoteConfig::Update() {
    State& s = state();
    // No sooner than the second frame after start, as a real fetch would: the application's launch bookkeeping
    // (on the frame after its start) then comes first, so a first launch is not read as one long ago.
    if (!s.started || !s.answered || s.raised || engine::Time::frameCount() < s.startFrame + 2) return;
    // The file is read when the values are taken, so it wins over the URL's answer; the options win over both.
    s.values = std::move(s.fetched);
    MergeDataFolderFile(s.values);
    for (const auto& [key, value] : s.overrides) s.values[key] = value;
    s.raised = true;
    Callbacks.OnInitialized.Raise(!s.values.empty());
}

void ZTRemoteConfig::Shutdown() {
    State& s = state();
    s.fetched.clear();
    s.values.clear();
    ++s.launch;
    s.started = s.answered = s.raised = false;
}

bool ZTRemoteConfig::isInitialized() { return state().raised; }

std::string ZTRemoteConfig::GetStringValue(std::string_view key) {
    const Value* v = Find(key);
    return v ? v->text : std::string();
}

int ZTRemoteConfig::GetIntValue(std::string_view key) {
    const Value* v = Find(key);
    return v && v->number ? *v->number : 0;
}

}  // namespace Tarvo
