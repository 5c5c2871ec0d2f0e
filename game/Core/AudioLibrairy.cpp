/*
 * Reads the list of sound effects from a JSON file and serves entries by name. Load reads the
 * text, Parse checks it entry by entry through ReadEntry, and LoadClips then attaches the audio.
 * Parsing is all or nothing: one bad entry rejects the whole list, and Load then logs the reason
 * and returns an empty library. A missing clip is milder, as its entry stays in the list without
 * audio.
 */
#include "Core/AudioLibrairy.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace Tarvo {
namespace {

std::optional<Sfx> ReadEntry(const nlohmann::json& entry, std::string& problem) {
    // Each test protects the next: the key must exist before it is indexed and be a string before
    // it is read as one.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        problem = "has no name";
        return std::nullopt;
    }
    // An entry that gives no volume plays at 0.8. Keys not read here are ignored.
    Sfx sfx{.name = entry["name"].get<std::string>(), .audioClip = nullptr, .volume = 0.8f};
    if (entry.contains("volume")) {
        const nlohmann::json& volume = entry["volume"];
        if (!volume.is_number() || volume.get<double>() < 0.0 || volume.get<double>() > 1.0) {
            problem = "(\"" + sfx.name + "\") volume must be a number in 0..1";
            return std::nullopt;
        }
        sfx.volume = volume.get<float>();
    }
    if (entry.contains("loadOnPlay")) {
        if (!entry["loadOnPlay"].is_boolean()) {
            problem = "(\"" + sfx.name + "\") loadOnPlay must be true or false";
            return std::nullopt;
        }
        sfx.loadOnPlay = entry["loadOnPlay"].get<bool>();
    }
    return sfx;
}

}  // namespace

std::optional<AudioLibrairy> AudioLibrairy::Parse(std::string_view json, std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("sfx") || !root["sfx"].is_array()) {
        problem = "not a JSON object with an \"sfx\" list";
        return std::nullopt;
    }
    AudioLibrairy library;
    std::set<std::string, std::less<>> names;
    for (std::size_t index = 0; index < root["sfx"].size(); ++index) {
        std::string entryProblem;
        std::optional<Sfx> sfx = ReadEntry(root["sfx"][index], entryProblem);
        // Names must be unique, since lookup returns the first match. If the first two entries are
        // both called "tap", the problem reads: sfx entry 1 ("tap") repeats an earlier name.
        if (sfx && !names.insert(sfx->name).second) entryProblem = "(\"" + sfx->name + "\") repeats an earlier name";
        if (!entryProblem.empty()) {
            problem = "sfx entry " + std::to_string(index) + " " + entryProblem;
            return std::nullopt;
        }
        library.Add(std::move(*sfx));
    }
    return library;
}

AudioLibrairy AudioLibrairy::Load(engine::AudioSystem& audio) {
    const std::filesystem::path file = File();
    const std::optional<std::string> text = engine::Storage::ReadFile(file);
    // This text stands when the file gives no text; when Parse runs and fails, it replaces it.
    std::string problem = "cannot be read";
    std::optional<AudioLibrairy> library = text ? Parse(*text, problem) : std::nullopt;
    if (!library) {
        engine::Log::Debug("Audio library: ", file.string(), ": ", problem);
        return {};
    }
    library->LoadClips(audio);
    return std::move(*library);
}

std::filesystem::path AudioLibrairy::File() { return engine::Content::Folder() / "audio" / "library.json"; }

void AudioLibrairy::LoadClips(engine::AudioSystem& audio) {
    for (Sfx& sfx : m_sfxList) {
        // These entries keep a null clip here, so code that plays them has to load the clip
        // itself.
        if (sfx.loadOnPlay) continue;
        sfx.audioClip = audio.LoadClip(sfx.name);
        if (!sfx.audioClip) engine::Log::Debug("Audio library: no clip for ", sfx.name);
    }
}

const Sfx* AudioLibrairy::GetSfxByName(std::string_view name) const {
    for (const Sfx& sfx : m_sfxList) {
        // The pointer refers into the vector, so a later Add, which may reallocate it, can leave
        // the pointer dangling.
        if (sfx.name == name) return &sfx;
    }
    return nullptr;
}

}  // namespace Tarvo
