/*
 * Turns JSON text into a Library, checking values on the way. ParseLibrary hands each entry of
 * "sfx" to ReadClip, which hands each item of its "layers" to AddLayers; that reads the item
 * through ReadLayer and may multiply it by its "notes". The small readers fetch one key at a time,
 * give a fallback when the key is absent and throw when the value does not fit. Nothing is caught
 * on the way up, so the first error ends the whole parse and ParseLibrary turns it into the
 * problem text. Keys that no reader asks for are ignored.
 */
#include "Recipe.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sfxgen {
namespace {

using nlohmann::json;

// Thrown only inside the parser and turned into the problem text at its edge.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback stands in for an absent key only: a key that is present with null or text is an
// error. No range is checked here, so a caller that needs one tests the result.
double Number(const json& object, const char* key, double fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw RecipeError(std::string(key) + " must be a number");
    return value.get<double>();
}

// The fallback goes through the same test, so callers must pass one above 0.
double Positive(const json& object, const char* key, double fallback) {
    const double value = Number(object, key, fallback);
    if (!(value > 0.0)) throw RecipeError(std::string(key) + " must be above 0");
    return value;
}

// Matches names exactly, so "Sine" is not "sine". A value that is not a string and a string that
// is not in the map fall through to the same error.
template <class E>
E Named(const json& object, const char* key, const std::map<std::string, E>& names, E fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (value.is_string()) {
        if (const auto it = names.find(value.get<std::string>()); it != names.end()) return it->second;
    }
    throw RecipeError(std::string(key) + " is not one of the known names");
}

// An absent key and an empty list both give an empty vector, which ReadLayer tests for the waves
// that need values. One element that is not a number rejects the whole list.
std::vector<double> Numbers(const json& object, const char* key) {
    std::vector<double> values;
    if (!object.contains(key)) return values;
    if (!object.at(key).is_array()) throw RecipeError(std::string(key) + " must be a list of numbers");
    for (const json& value : object.at(key)) {
        if (!value.is_number()) throw RecipeError(std::string(key) + " must be a list of numbers");
        values.push_back(value.get<double>());
    }
    return values;
}

// Scientific pitch: "A4" is 440 Hz, "C#5" and "Eb3" take one accidental.
double NoteFrequency(const std::string& note) {
    // Semitones from the A of the same octave. C is 9 below it because the octave number changes
    // at C.
    static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
    const auto step = note.empty() ? steps.end() : steps.find(note[0]);
    // The size test also makes the read of note[1] below valid.
    if (step == steps.end() || note.size() < 2) throw RecipeError("note " + note + " is not a note name");
    int semitones = step->second;
    std::size_t at = 1;
    if (note[at] == '#') ++semitones, ++at;
    else if (note[at] == 'b') --semitones, ++at;
    // The octave must be the last character, a single digit 0 to 8. The length is compared first,
    // so "C#" fails here before a character past its end is looked at.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') throw RecipeError("note " + note + " has no octave");
    // "C#5" gives -9 + 1 + 12 = 4 semitones, about 554.4 Hz; "Eb3" gives -5 - 1 - 12 = -18, about
    // 155.6 Hz.
    semitones += (note[at] - '4') * 12;
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// "note" wins when both keys are present, and "freq" is then not even read. Either way the result
// is above 0, which matters because AddLayers and Span::Pitch divide by it.
double Frequency(const json& object, double fallback) {
    if (object.contains("note")) {
        if (!object.at("note").is_string()) throw RecipeError("note must be a note name");
        return NoteFrequency(object.at("note").get<std::string>());
    }
    return Positive(object, "freq", fallback);
}

Filter ReadFilter(const json& object) {
    Filter filter;
    // Without the key the type stays None, and ApplyFilter returns at once for that.
    if (!object.contains("filter")) return filter;
    const json& f = object.at("filter");
    // Once a filter is given it is a lowpass unless told otherwise, so {"cutoff": 800} is enough.
    // No name maps to None; leaving the key out is the way to have no filter.
    filter.type = Named<FilterType>(f, "type",
                                    {{"lowpass", FilterType::Lowpass},
                                     {"highpass", FilterType::Highpass},
                                     {"bandpass", FilterType::Bandpass}},
                                    FilterType::Lowpass);
    filter.cutoff = Positive(f, "cutoff", filter.cutoff);
    // A plain Number, because 0 is a valid value here: Span::Sweep takes anything not above 0 as
    // no sweep.
    filter.cutoffEnd = Number(f, "cutoffEnd", 0.0);
    filter.q = Positive(f, "q", filter.q);
    filter.lfoRate = Number(f, "lfoRate", 0.0);
    filter.lfoDepth = Number(f, "lfoDepth", 0.0);
    return filter;
}

Modulation ReadModulation(const json& object, const char* key) {
    Modulation modulation;
    // Rate and depth of 0 make both the tremolo and the vibrato factor exactly 1.
    if (!object.contains(key)) return modulation;
    modulation.rate = Positive(object.at(key), "rate", 1.0);
    modulation.depth = Number(object.at(key), "depth", 0.0);
    // Up to a depth of 1 the tremolo gain does not go below 0 and the vibrato factor stays within
    // 0..2, so neither changes sign.
    if (modulation.depth < 0.0 || modulation.depth > 1.0) throw RecipeError(std::string(key) + " depth must be 0..1");
    return modulation;
}

Layer ReadLayer(const json& object) {
    if (!object.is_object()) throw RecipeError("a layer must be an object");
    Layer layer;
    layer.wave = Named<Wave>(object, "wave",
                             {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                              {"square", Wave::Square}, {"harmonics", Wave::Harmonics}, {"engine", Wave::Engine},
                              {"noise", Wave::Noise}, {"grains", Wave::Grains}},
                             Wave::Sine);
    layer.freq = Frequency(object, layer.freq);
    layer.freqEnd = Number(object, "freqEnd", 0.0);
    layer.harmonics = Numbers(object, "harmonics");
    layer.formants = Numbers(object, "formants");
    // With an empty list these two waves would render as silence, so the recipe is refused
    // instead.
    if (layer.wave == Wave::Harmonics && layer.harmonics.empty()) throw RecipeError("harmonics wave needs harmonics");
    if (layer.wave == Wave::Engine && layer.formants.empty()) throw RecipeError("engine wave needs formants");
    // Has to be above 0 because Synth::Fire divides by it.
    layer.pulseDecay = Positive(object, "pulseDecay", layer.pulseDecay);
    layer.jitter = Number(object, "jitter", 0.0);
    layer.color = Named<NoiseColor>(object, "color",
                                    {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink},
                                     {"brown", NoiseColor::Brown}},
                                    NoiseColor::White);
    layer.grain = Named<GrainShape>(object, "grain",
                                    {{"click", GrainShape::Click}, {"chirp", GrainShape::Chirp},
                                     {"noise", GrainShape::Noise}},
                                    GrainShape::Click);
    // Scatter divides by the grain length and by freqMin, and takes the logarithm of the ratio,
    // hence Positive for these.
    layer.density = Positive(object, "density", layer.density);
    layer.grainLength = Positive(object, "grainLength", layer.grainLength);
    layer.freqMin = Positive(object, "freqMin", layer.freqMin);
    layer.freqMax = Positive(object, "freqMax", layer.freqMax);
    layer.ratio = Positive(object, "ratio", layer.ratio);
    layer.gainMin = Number(object, "gainMin", layer.gainMin);
    layer.gain = Number(object, "gain", layer.gain);
    layer.start = Number(object, "start", layer.start);
    layer.duration = Number(object, "duration", layer.duration);
    layer.attack = Number(object, "attack", layer.attack);
    layer.decay = Number(object, "decay", layer.decay);
    layer.sustain = Number(object, "sustain", layer.sustain);
    layer.release = Number(object, "release", layer.release);
    layer.filter = ReadFilter(object);
    layer.tremolo = ReadModulation(object, "tremolo");
    layer.vibrato = ReadModulation(object, "vibrato");
    layer.drive = Number(object, "drive", 0.0);
    layer.seed = static_cast<std::uint32_t>(Number(object, "seed", 1.0));
    return layer;
}

// A layer with "notes" is played once per note: each note moves its start, length, pitch and loudness.
void AddLayers(const json& object, std::vector<Layer>& layers) {
    // Read in full even when there are notes: it is then a template for them and is not added
    // itself. An empty "notes" list therefore adds no layer at all.
    const Layer base = ReadLayer(object);
    if (!object.contains("notes")) {
        layers.push_back(base);
        return;
    }
    if (!object.at("notes").is_array()) throw RecipeError("notes must be a list");
    for (const json& note : object.at("notes")) {
        Layer layer = base;
        // Keeps the sweep as an interval rather than an end pitch: a base of 400 to 200 Hz gives
        // 0.5, so a note at 600 Hz ends at 300. Without a sweep the ratio is 0, and so is the
        // note's freqEnd.
        const double ratio = base.freqEnd > 0.0 ? base.freqEnd / base.freq : 0.0;
        layer.freq = Frequency(note, base.freq);
        layer.freqEnd = ratio * layer.freq;
        // "at" counts from the start of the clip and replaces the base start; it is not added to
        // it.
        layer.start = Number(note, "at", base.start);
        // The base duration may be negative for "to the end of the clip", which Positive would
        // reject as a fallback, so such notes last 0.2 s.
        layer.duration = Positive(note, "length", base.duration > 0.0 ? base.duration : 0.2);
        layer.gain = base.gain * Number(note, "gain", 1.0);
        // The layer count grows with each push, so the notes of one layer get different noise.
        // With base seed 1 and two layers already in the clip, the notes get 3, 4 and so on.
        layer.seed = base.seed + static_cast<std::uint32_t>(layers.size());
        layers.push_back(layer);
    }
}

Clip ReadClip(const json& object) {
    if (!object.is_object()) throw RecipeError("an entry must be an object");
    Clip clip;
    // The order matters: get<std::string>() throws the JSON library's own error on another type,
    // so the type is tested first.
    if (!object.contains("name") || !object.at("name").is_string() || object.at("name").get<std::string>().empty())
        throw RecipeError("name must be a non-empty text");
    clip.name = object.at("name").get<std::string>();
    clip.volume = Number(object, "volume", clip.volume);
    if (clip.volume < 0.0 || clip.volume > 1.0) throw RecipeError("volume must be 0..1");
    clip.length = Positive(object, "length", clip.length);
    // A "loop" that is not a boolean throws the JSON library's exception instead of a RecipeError;
    // ParseLibrary catches that too.
    clip.loop = object.value("loop", false);
    clip.peakDecibels = Number(object, "peak", clip.peakDecibels);
    // Keeps the loudest sample near 29200 at most, inside the 16-bit range ToPcm16 writes.
    if (clip.peakDecibels > -1.0) throw RecipeError("peak must be at most -1 dBFS");
    if (!object.contains("layers") || !object.at("layers").is_array() || object.at("layers").empty())
        throw RecipeError("layers must be a non-empty list");
    for (const json& layer : object.at("layers")) AddLayers(layer, clip.layers);
    // Runs after AddLayers so that it also sees the end pitches worked out for notes.
    // Span::Progress stays 0 in a loop, so a sweep would not move there.
    for (const Layer& layer : clip.layers) {
        if (clip.loop && layer.freqEnd > 0.0) throw RecipeError("a loop cannot sweep its pitch");
    }
    return clip;
}

}  // namespace

std::optional<Library> ParseLibrary(std::string_view text, std::string& problem) {
    // The last argument turns parse exceptions off: bad text comes back as a discarded value, so
    // this call can stand outside the try.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Library library;
    // Counts the entries already finished, so while one is being read it is that entry's
    // zero-based position: a mistake in the third reports "sfx entry 2".
    std::size_t index = 0;
    try {
        library.sampleRate = static_cast<int>(Positive(root, "sampleRate", library.sampleRate));
        if (!root.contains("sfx") || !root.at("sfx").is_array()) throw RecipeError("sfx must be a list");
        for (const json& entry : root.at("sfx")) {
            library.clips.push_back(ReadClip(entry));
            ++index;
        }
    } catch (const std::exception& error) {
        // Catching std::exception covers RecipeError and the JSON library's own errors alike. The
        // clips read so far are dropped with the local library.
        problem = "sfx entry " + std::to_string(index) + ": " + error.what();
        return std::nullopt;
    }
    return library;
}

}  // namespace sfxgen
