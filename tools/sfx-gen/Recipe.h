// Recipe: one clip of the audio library as the synthesiser reads it (layers of oscillators, noise and grains).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sfxgen {

enum class Wave { Sine, Triangle, Saw, Square, Harmonics, Engine, Noise, Grains };
enum class NoiseColor { White, Pink, Brown };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class GrainShape { Click, Chirp, Noise };

/// A resonant filter whose cutoff sweeps (exponentially) from `cutoff` to `cutoffEnd` over the layer and wobbles
/// by `lfoDepth` octaves at `lfoRate`.
struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;     // Hz
    double cutoffEnd = 0.0;     // Hz; 0 = no sweep
    double q = 0.707;
    double lfoRate = 0.0;       // Hz
    double lfoDepth = 0.0;      // octaves
};

/// A sine wobble: for tremolo the gain dips by up to `depth`, for vibrato the frequency moves by ± `depth`.
struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // 0..1
};

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440.0;     // Hz (for Engine: firing rate)
    double freqEnd = 0.0;    // Hz; 0 = no sweep (exponential over the layer)
    /// Harmonics: amplitude of harmonic 1, 2, 3 …
    std::vector<double> harmonics;
    /// Engine: resonances each firing pulse rings at (Hz), amplitude 1/n for the n-th.
    std::vector<double> formants;
    double pulseDecay = 0.004;  // s, Engine pulse ring time constant
    double jitter = 0.0;        // 0..1, Engine per-pulse loudness variation
    NoiseColor color = NoiseColor::White;
    // Grains: short events scattered at random moments.
    GrainShape grain = GrainShape::Click;
    double density = 10.0;     // grains per second
    double grainLength = 0.03; // s
    double freqMin = 500.0;    // Hz
    double freqMax = 2000.0;   // Hz
    double ratio = 1.0;        // Chirp: end frequency / start frequency
    double gainMin = 1.0;      // quietest grain, 0..1 of the loudest
    double gain = 1.0;
    double start = 0.0;        // s
    double duration = -1.0;    // s; negative = to the end of the clip
    // Envelope (ignored by loops): linear attack, exponential decay towards sustain, linear release at the end.
    double attack = 0.002;   // s
    double decay = 0.0;      // s, time constant; 0 = none
    double sustain = 0.0;    // 0..1
    double release = 0.01;   // s
    Filter filter;
    Modulation tremolo;
    Modulation vibrato;
    double drive = 0.0;      // tanh saturation amount; 0 = clean
    std::uint32_t seed = 1;
};

struct Clip {
    std::string name;
    double volume = 0.8;
    double length = 1.0;  // s; for a loop, one period
    bool loop = false;
    double peakDecibels = -3.0;  // dBFS the clip is normalised to, at most -1
    std::vector<Layer> layers;
};

struct Library {
    int sampleRate = 44100;
    std::vector<Clip> clips;
};

/// The library, or nothing with `problem` naming the entry and what is wrong with it.
std::optional<Library> ParseLibrary(std::string_view json, std::string& problem);

}  // namespace sfxgen
