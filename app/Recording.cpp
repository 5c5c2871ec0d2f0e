/*
 * Captures the starting conditions of a run and moves a whole recording to and from a JSON file.
 * Begin fixes the seed and the clock and reads the save and preferences, so it has to come before
 * the game draws random numbers, reads the time or writes those files. Save and Load mirror each
 * other field by field, with binary data and 64-bit hashes as hex text. Load turns a missing or
 * malformed field into an error message instead of an exception.
 */
#include "Recording.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "Core/SavedDatas.h"
#include "Core/UtcClock.h"
#include "engine/core/Random.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace app {

namespace {

using nlohmann::json;

// Written by Save and compared by Load. Raise it when the layout changes, so that files of another
// layout are refused instead of misread.
constexpr int kFormat = 1;

const char* KindName(engine::PointerKind kind) {
    switch (kind) {
        case engine::PointerKind::Down: return "down";
        case engine::PointerKind::Move: return "move";
        case engine::PointerKind::Up: return "up";
        case engine::PointerKind::Cancel: return "cancel";
    }
    // Reached only for a value outside the enumerators.
    return "down";
}

// Searches through KindName, so the two directions cannot drift apart. A new kind must be added to
// this list as well, or Load will refuse files that contain it.
std::optional<engine::PointerKind> KindNamed(const std::string& name) {
    for (const auto kind : {engine::PointerKind::Down, engine::PointerKind::Move, engine::PointerKind::Up,
                            engine::PointerKind::Cancel}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

/// Hex, since JSON numbers lose 64-bit integers in most readers.
std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating null. The padding keeps the width fixed: 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

/// Files are kept as hex: the save is binary.
std::string ToHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would give a negative index
        // below, hence the cast. The byte 0xa7 becomes "a7", high half first.
        const auto b = static_cast<unsigned char>(c);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// Undoes ToHex and is just as strict: lower-case digits in pairs, so "A7" or "a7f" gives nullopt.
// Empty text is valid and gives no bytes, which is how a missing save comes back.
std::optional<std::string> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "a7", high is 10 and low is 7, so the byte is 10 * 16 + 7 = 167.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace

Recording Recording::Begin(const CommandLine& cl) {
    Recording r;
    // The seed in use is stored even when it came from the clock, or the run could not be
    // repeated.
    r.seed = cl.seed ? *cl.seed
                     : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Global().Seed(r.seed);
    r.level = cl.level;
    r.enviro = cl.enviro;
    r.remote = cl.remote;
    r.network = !cl.noNetwork;
    r.clockTicks = Tarvo::UtcClock::NowTicks();
    // The clock is frozen at the very value stored, not at a second reading that could be a few
    // ticks later.
    Tarvo::UtcClock::SetOverride(r.clockTicks);
    // Read now because the run may overwrite both files. A file that cannot be read is kept as
    // empty text.
    r.save = engine::Storage::ReadFile(Tarvo::SavedDatas::path()).value_or("");
    r.prefs = engine::Storage::ReadFile(engine::PreferenceStore::DefaultPath()).value_or("");
    return r;
}

// Sums the run lengths: {2, 1/60} and {1, 1/30} make 3 frames.
std::int64_t Recording::frameCount() const {
    std::int64_t n = 0;
    for (const FrameRun& run : frames) n += run.count;
    return n;
}

bool Recording::Save(const std::filesystem::path& path, std::string& error) const {
    json j = {{"format", kFormat}, {"seed", Hex(seed)},      {"level", level},
              {"clockTicks", clockTicks}, {"save", ToHex(save)}, {"prefs", ToHex(prefs)},
              {"hash", Hex(hash)}};
    // A JSON object holds a key once, so of two pairs with the same key the later value stays.
    // Load gets the pairs back in key order.
    json remoteJson = json::object();
    for (const auto& [key, value] : remote) remoteJson[key] = value;
    j["remote"] = remoteJson;
    // Left out when the network is on. Load takes a missing field as true, and `enviro` is
    // likewise written only when set.
    if (!network) j["network"] = false;
    if (enviro) j["enviro"] = Tarvo::kEnviroTypeNames[static_cast<std::size_t>(*enviro)];
    json framesJson = json::array();
    // Stored as [count, seconds]. The library prints a double with enough digits to read back the
    // same value, and the replay depends on that.
    for (const FrameRun& run : frames) framesJson.push_back({run.count, run.seconds});
    j["frames"] = framesJson;
    json pointersJson = json::array();
    for (const Pointer& p : pointers) {
        pointersJson.push_back({p.afterFrames, KindName(p.kind), p.position.x, p.position.y});
    }
    j["pointers"] = pointersJson;
    std::string reason;
    if (!engine::Storage::WriteFileAtomic(path, j.dump(1) + "\n", {}, &reason)) {
        error = path.string() + ": " + reason;
        return false;
    }
    return true;
}

std::optional<Recording> Recording::Load(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = engine::Storage::ReadFile(path);
    if (!text) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions off, bad syntax gives a discarded value, which is tested below.
    const json j = json::parse(*text, nullptr, false);
    const auto fail = [&](const std::string& problem) {
        error = path.string() + ": " + problem;
        return std::nullopt;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not valid JSON");
    // A missing format reads as 0, which never matches kFormat.
    if (j.value("format", 0) != kFormat) return fail("not a recording of this game (format)");
    // `at` and `get` throw on a missing field or a wrong type, and stoull throws on text that is
    // no number. The handler at the end turns these into a message.
    try {
        Recording r;
        r.seed = std::stoull(j.at("seed").get<std::string>(), nullptr, 16);
        r.hash = std::stoull(j.at("hash").get<std::string>(), nullptr, 16);
        r.level = j.at("level").get<std::string>();
        if (j.contains("enviro")) {
            r.enviro = Tarvo::EnviroTypeNamed(j.at("enviro").get<std::string>());
            if (!r.enviro) return fail("an unknown environment \"" + j.at("enviro").get<std::string>() + "\"");
        }
        r.network = j.value("network", true);
        r.clockTicks = j.at("clockTicks").get<std::int64_t>();
        const std::optional<std::string> saveBytes = FromHex(j.at("save").get<std::string>());
        const std::optional<std::string> prefsBytes = FromHex(j.at("prefs").get<std::string>());
        if (!saveBytes || !prefsBytes) return fail("a save or preferences field that is not hex");
        r.save = *saveBytes;
        r.prefs = *prefsBytes;
        for (const auto& [key, value] : j.at("remote").items()) r.remote.emplace_back(key, value.get<std::string>());
        for (const json& run : j.at("frames")) {
            r.frames.push_back({run.at(0).get<std::int64_t>(), run.at(1).get<double>()});
            // A run of zero frames is accepted and simply does nothing in a replay. Negative
            // counts or deltas are refused.
            if (r.frames.back().count < 0 || !(r.frames.back().seconds >= 0.0)) return fail("a bad frame run");
        }
        // The order of the file is kept, and Replay::Run relies on it because it walks the events
        // once, forwards.
        for (const json& p : j.at("pointers")) {
            const std::optional<engine::PointerKind> kind = KindNamed(p.at(1).get<std::string>());
            if (!kind) return fail("an unknown pointer event \"" + p.at(1).get<std::string>() + "\"");
            r.pointers.push_back({p.at(0).get<std::int64_t>(), *kind, {p.at(2).get<float>(), p.at(3).get<float>()}});
        }
        return r;
    } catch (const std::exception& e) {
        return fail(std::string("a missing or malformed field (") + e.what() + ")");
    }
}

}  // namespace app
