// Fuzz entry point of the preference store (prefs.json) and the settings read from it: any bytes load without
// a crash, and the settings read survive a save and a second load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Core/PlayerPrefDatas.h"
#include "FuzzScratch.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {
bool Same(const Tarvo::PlayerPrefDatas& a, const Tarvo::PlayerPrefDatas& b) {
    return a.soundActive == b.soundActive && a.vibrationActive == b.vibrationActive &&
           a.musicVolume == b.musicVolume && a.sfxVolume == b.sfxVolume;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const auto file = Tarvo::Fuzz::ScratchFolder() / "prefs.json";
    Tarvo::Fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PreferenceStore store(file);
    const Tarvo::PlayerPrefDatas read = Tarvo::PlayerPrefDatas::Load(store);
    read.Save(store);
    const engine::PreferenceStore again(file);
    if (!Same(Tarvo::PlayerPrefDatas::Load(again), read)) std::abort();
    return 0;
}
