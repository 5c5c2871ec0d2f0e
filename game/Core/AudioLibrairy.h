// AudioLibrairy: every sound effect the game plays, by name, with its clip and volume.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Sfx.h"

namespace engine {
class AudioSystem;
}

namespace Tarvo {

/// Authored in content/audio/library.json (names, volumes and the synthesis recipes our tool renders). The clips
/// are <name>.wav files, read from content/audio/ when the game ships them there, else from the build's
/// generated/content/audio/ folder, where the build renders them.
class AudioLibrairy {
public:
    /// The names and volumes of a library file's text (clips not loaded), or nothing with `problem` naming the
    /// entry and what is wrong with it.
    static std::optional<AudioLibrairy> Parse(std::string_view json, std::string& problem);
    /// The library file with its clips loaded into `audio`. A missing or broken file gives an empty library and
    /// the debug line "Audio library: <file>: <problem>".
    static AudioLibrairy Load(engine::AudioSystem& audio);
    /// content/audio/library.json.
    static std::filesystem::path File();
    /// The folder the build renders the clips into ("generated/content" beside or above the executable), or

    /// Reads every entry's clip into `audio`, except those loaded on play; an entry whose clip is missing keeps no
    /// clip and the debug log says "Audio library: no clip for <name>".
    void LoadClips(engine::AudioSystem& audio);

    /// The first entry named `name` exactly, or nullptr.
    const Sfx* GetSfxByName(std::string_view name) const;
    const std::vector<Sfx>& sfxList() const { return m_sfxList; }

    /// An entry added in code (tests, sounds made at run time); lookups find earlier entries first.
    void Add(Sfx sfx) { m_sfxList.push_back(std::move(sfx)); }

private:
    std::vector<Sfx> m_sfxList;
};

}  // namespace Tarvo
