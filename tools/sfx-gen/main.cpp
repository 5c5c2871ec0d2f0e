// tarvo-sfx-gen LIBRARY OUTPUT: synthesises every clip of the audio library (content/audio/library.json) into
// OUTPUT/<name>.wav, 16-bit mono PCM. The same library always gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Recipe.h"
#include "Synth.h"
#include "WavWriter.h"

namespace {

constexpr const char* kUsage =
    "usage: tarvo-sfx-gen LIBRARY OUTPUT\n"
    "  writes OUTPUT/<name>.wav for every clip of LIBRARY, and OUTPUT/clips.stamp listing them\n";

// Replaces an existing file. A failed open leaves the stream in a failed state that the write
// keeps, so the one test at the end reports it too.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        // A lone --help was asked for, so it goes to stdout with exit code 0; any other wrong
        // argument count is an error, with exit code 2.
        std::fputs(kUsage, argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr);
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const std::filesystem::path libraryFile = argv[1];
    const std::filesystem::path output = argv[2];
    std::ifstream in(libraryFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Copying through rdbuf leaves the state of `in` alone, so this catches a file that did not
    // open; an empty one goes on to ParseLibrary as empty text.
    if (!in) {
        std::fprintf(stderr, "tarvo-sfx-gen: %s: cannot be read\n", libraryFile.string().c_str());
        return 1;
    }
    std::string problem;
    const auto library = sfxgen::ParseLibrary(text.str(), problem);
    if (!library) {
        std::fprintf(stderr, "tarvo-sfx-gen: %s: %s\n", libraryFile.string().c_str(), problem.c_str());
        return 1;
    }
    std::error_code error;
    // The error_code overload does not throw; if the folder cannot be made, the first write into
    // it fails and ends the run.
    std::filesystem::create_directories(output, error);
    const sfxgen::Synth synth(library->sampleRate);
    std::string stamp;
    for (const sfxgen::Clip& clip : library->clips) {
        const auto pcm = sfxgen::Synth::ToPcm16(synth.Render(clip), clip.peakDecibels);
        const std::filesystem::path file = output / (clip.name + ".wav");
        // The header must carry the same rate the Synth was built with, or the clip plays at the
        // wrong speed and pitch.
        if (!WriteFile(file, sfxgen::WavWriter::Encode(pcm, library->sampleRate))) {
            std::fprintf(stderr, "tarvo-sfx-gen: %s: cannot be written\n", file.string().c_str());
            return 1;
        }
        stamp += clip.name + "\n";
    }
    // Written last, so a run that fails on a clip leaves any earlier stamp as it was, even though
    // some clips may already be replaced.
    return WriteFile(output / "clips.stamp", stamp) ? 0 : 1;
}
