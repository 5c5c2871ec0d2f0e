/*
 * Turns a Clip into samples. Render makes a mix as long as the clip and works out the Span of each
 * layer; RenderLayer then builds the raw wave in Source, filters it, shapes it and adds it to the
 * mix. ToPcm16 scales a finished mix to 16 bits. Random values come from Hash, so the same recipe
 * renders the same way again. Loops differ throughout: their rates are rounded to whole cycles and
 * they are rendered from before sample 0, so that the end runs into the start.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
// A cap for saw, square and triangle; Oscillate may stop earlier. At 44100 Hz a 100 Hz saw uses
// all 64, a 1000 Hz one only 19.
constexpr int kMaxHarmonics = 64;
// How much of a loop's end is played through the filters before its start, so their state is already settled.
constexpr double kLoopLeadSeconds = 0.5;

// A stateless random number in [0, 1) for (seed, index): noise and grains repeat exactly when the index does.
double Hash(std::uint32_t seed, std::int64_t index) {
    // The shift keeps the seed clear of the low 40 bits, where small indices live, so neighbouring
    // seeds do not share values.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 40) ^ static_cast<std::uint64_t>(index);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
    // Scatter relies on that to place onsets before the end of its range.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Maps [0, 1) to [-1, 1), centred on 0 as a noise sample should be.
double Signed(std::uint32_t seed, std::int64_t index) { return 2.0 * Hash(seed, index) - 1.0; }

// The % operator keeps the sign of the value, and a loop's lead-in has negative indices: -1 with a
// period of 1000 gives -1, then 999. The period must not be 0.
std::int64_t Modulo(std::int64_t value, std::int64_t period) { return ((value % period) + period) % period; }

// Amplitudes of the harmonics of a band-limited wave.
std::vector<double> Partials(const Layer& layer) {
    std::vector<double> partials;
    switch (layer.wave) {
        case Wave::Sine: return {1.0};
        case Wave::Harmonics: return layer.harmonics;
        case Wave::Saw:
            for (int n = 1; n <= kMaxHarmonics; ++n) partials.push_back(0.6 / n);
            return partials;
        case Wave::Square:
            // Even harmonics are stored as zeros rather than left out, because Oscillate takes
            // entry n - 1 as harmonic n.
            for (int n = 1; n <= kMaxHarmonics; ++n) partials.push_back(n % 2 == 1 ? 0.8 / n : 0.0);
            return partials;
        case Wave::Triangle:
            for (int n = 1; n <= kMaxHarmonics; ++n) partials.push_back(n % 2 == 1 ? 0.8 / (n * n) : 0.0);
            return partials;
        default: return partials;
    }
}

// Robert Bristow-Johnson's biquads.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. Tune leaves them alone, so the filter can be retuned in
    // mid-signal without a restart.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Tune(FilterType type, double cutoff, double q, double sampleRate) {
        // The clamp keeps the angle below pi however far a sweep or wobble pushes the cutoff:
        // 30000 Hz at a rate of 44100 becomes 19845. q must be above 0 for the division that
        // follows, which ReadFilter ensures.
        const double w = kTau * std::clamp(cutoff, 20.0, 0.45 * sampleRate) / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        switch (type) {
            case FilterType::Lowpass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case FilterType::Highpass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            // Bandpass lands here; None does not, since ApplyFilter returns before tuning.
            default: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        // Dividing everything by a0 leaves the current output with a factor of 1, so Step needs no
        // division.
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must move first, or x1 and y1 would be overwritten before they are
        // kept.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

}  // namespace

// The samples one layer covers: [first, last) in clip samples; a loop's span starts before 0 with its lead-in.
struct Synth::Span {
    bool loop = false;
    std::int64_t period = 0;  // the clip's samples
    std::int64_t first = 0;
    std::int64_t last = 0;
    double rate = 44100.0;

    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    double Time(std::int64_t i) const { return static_cast<double>(i) / rate; }
    // 0..1 through a one-shot layer; a loop does not move.
    double Progress(std::int64_t i) const {
        // Starts at 0 and stays just below 1 on the last sample. The max avoids a division by zero
        // for an empty span.
        return loop ? 0.0 : static_cast<double>(i - first) / static_cast<double>(std::max<std::int64_t>(1, last - first));
    }
    // A loop rounds every rate to whole cycles of its period, so each cycle ends where it began.
    double Whole(double hz, bool atLeastOne) const {
        // One-shots keep their exact rate, and a rate of 0 stays off.
        if (!loop || hz <= 0.0) return hz;
        const double seconds = static_cast<double>(period) / rate;
        const double cycles = std::round(hz * seconds);
        // In a 2 s loop 3.3 Hz is 6.6 cycles, rounded to 7, so 3.5 Hz. A pitch gets at least one
        // cycle, or a low one would round to 0 and fall silent; a wobble may round to 0 and stand
        // still.
        return std::max(cycles, atLeastOne ? 1.0 : 0.0) / seconds;
    }
    double Sweep(double from, double to, std::int64_t i) const {
        // Equal times give equal ratios: from 400 to 100 Hz the halfway point is 200. Both ends
        // must be above 0, so a target that is not means no sweep.
        return to > 0.0 ? from * std::pow(to / from, Progress(i)) : from;
    }
    // The layer's pitch at sample i, from `start` Hz: the sweep, then the vibrato around it.
    double Pitch(const Layer& layer, double start, double vibratoRate, std::int64_t i) const {
        const double vibrato = layer.vibrato.depth * std::sin(kTau * vibratoRate * Time(i));
        // Whole may have moved the start away from layer.freq, so the end is scaled by the same
        // factor and the interval is kept.
        return Sweep(start, layer.freqEnd > 0.0 ? layer.freqEnd * start / layer.freq : 0.0, i) * (1.0 + vibrato);
    }
};

std::vector<double> Synth::Render(const Clip& clip) const {
    const auto period = static_cast<std::int64_t>(std::llround(clip.length * sampleRate_));
    std::vector<double> mix(static_cast<std::size_t>(period), 0.0);
    for (const Layer& layer : clip.layers) {
        Span span{.loop = clip.loop, .period = period, .rate = static_cast<double>(sampleRate_)};
        if (clip.loop) {
            // The lead-in is half a second, or one period if the loop is shorter. The negative
            // start makes Time negative there, and the sources carry on through 0 without a break.
            span.first = -std::min(period, static_cast<std::int64_t>(kLoopLeadSeconds * sampleRate_));
            span.last = period;
        } else {
            // A duration of 0 or below runs to the end of the clip.
            const double duration = layer.duration > 0.0 ? layer.duration : clip.length - layer.start;
            span.first = std::llround(layer.start * sampleRate_);
            // The end is cut at the clip's last sample. The release in Shape is measured from this
            // cut end, so a layer that is too long still fades out.
            span.last = std::min<std::int64_t>(period, std::llround((layer.start + duration) * sampleRate_));
        }
        // A layer that starts at or after the clip's end has nothing to render, and Span::size()
        // would turn a negative length into a huge unsigned one.
        if (span.last > span.first) RenderLayer(layer, span, mix);
    }
    if (clip.loop) {
        // The mean over a whole period: removing it keeps the loop periodic and centred.
        double mean = 0.0;
        for (const double x : mix) mean += x;
        mean /= static_cast<double>(mix.size());
        for (double& x : mix) x -= mean;
    } else {
        const std::size_t fadeOut = std::min(mix.size(), static_cast<std::size_t>(0.005 * sampleRate_));
        // Walks backwards over the last 5 ms, 220 samples at 44100 Hz: the final sample is
        // multiplied by 0, the one before by 1/220. A loop gets no fade, as it would leave a dip
        // at the seam.
        for (std::size_t i = 0; i < fadeOut; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
    return mix;
}

std::vector<std::int16_t> Synth::ToPcm16(const std::vector<double>& mix, double peakDecibels) {
    double peak = 0.0;
    for (const double x : mix) peak = std::max(peak, std::abs(x));
    // At -3 dB the factor is about 0.708, so the loudest sample lands near 23197 whatever the
    // level of the mix. Silence gets a scale of 0 instead of a division by zero. The result fits
    // 16 bits as long as the peak is not above 0 dB.
    const double scale = peak > 0.0 ? std::pow(10.0, peakDecibels / 20.0) * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(),
                   [scale](double x) { return static_cast<std::int16_t>(std::lround(x * scale)); });
    return pcm;
}

void Synth::RenderLayer(const Layer& layer, const Span& span, std::vector<double>& mix) const {
    // The order can be heard: the drive in Shape distorts the signal after it has been filtered.
    std::vector<double> signal = Source(layer, span);
    ApplyFilter(layer, span, signal);
    Shape(layer, span, signal);
    // Starting at 0 drops a loop's lead-in once it has settled the filters. With a first of
    // -22050, clip sample 0 is signal[22050].
    for (std::int64_t i = std::max<std::int64_t>(0, span.first); i < span.last; ++i)
        mix[static_cast<std::size_t>(i)] += signal[static_cast<std::size_t>(i - span.first)];
}

std::vector<double> Synth::Source(const Layer& layer, const Span& span) const {
    // Must start at zero, because Fire and Scatter add overlapping pulses and grains to what is
    // there.
    std::vector<double> out(span.size(), 0.0);
    switch (layer.wave) {
        case Wave::Engine: Fire(layer, span, out); break;
        case Wave::Noise: Noise(layer, span, out); break;
        case Wave::Grains: Scatter(layer, span, out); break;
        default: Oscillate(layer, span, out); break;
    }
    return out;
}

// Additive synthesis up to the Nyquist limit, so high notes do not alias.
void Synth::Oscillate(const Layer& layer, const Span& span, std::vector<double>& out) const {
    const std::vector<double> partials = Partials(layer);
    const double start = span.Whole(layer.freq, true);
    const double vibratoRate = span.Whole(layer.vibrato.rate, false);
    // The phase the wave would have here had it begun at time 0, so a loop's lead-in reaches
    // sample 0 at phase 0.
    double phase = std::fmod(start * span.Time(span.first), 1.0);
    for (std::int64_t i = span.first; i < span.last; ++i) {
        const double hz = span.Pitch(layer, start, vibratoRate, i);
        const double theta = kTau * phase;
        // Each harmonic's sine follows from the two before it, sin((n+1)θ) = 2cosθ·sin(nθ) -
        // sin((n-1)θ), which costs one sine and one cosine per sample instead of a sine per
        // harmonic. The sequence starts from sin(0) = 0.
        const double twoCos = 2.0 * std::cos(theta);
        double previous = 0.0, current = std::sin(theta), value = 0.0;
        // Tested again for each sample because the pitch moves. At 5000 Hz and a rate of 44100
        // three harmonics pass; the fourth, at 20000, is over the limit of 19845.
        for (std::size_t n = 1; n <= partials.size() && hz * static_cast<double>(n) < 0.45 * span.rate; ++n) {
            value += partials[n - 1] * current;
            const double next = twoCos * current - previous;  // sin((n+1)θ)
            previous = current;
            current = next;
        }
        out[static_cast<std::size_t>(i - span.first)] = value;
        // Adding up steps keeps the wave continuous while the pitch changes; multiplying the
        // current pitch by the time would make the phase jump.
        phase += hz / span.rate;
        phase -= std::floor(phase);
    }
}

// An engine: one ringing pulse per firing, each a little louder or softer than the last.
void Synth::Fire(const Layer& layer, const Span& span, std::vector<double>& out) const {
    const double start = span.Whole(layer.freq, true);
    const double vibratoRate = span.Whole(layer.vibrato.rate, false);
    // The start rate already fits the period in whole cycles, so this only removes rounding error.
    // It is at least 1, which Modulo needs.
    const auto firingsPerLoop = static_cast<std::int64_t>(std::llround(start * static_cast<double>(span.period) / span.rate));
    // After six time constants a pulse is down to about 0.25 % and is cut off there.
    const auto ring = static_cast<std::int64_t>(6.0 * layer.pulseDecay * span.rate);
    double phase = start * span.Time(span.first);
    for (std::int64_t i = span.first; i < span.last; ++i) {
        const double step = span.Pitch(layer, start, vibratoRate, i) / span.rate;
        const double next = phase + step;
        // A pulse fires when the phase passes a whole number. The first sample also counts, to
        // sound the pulse already under way when the span begins; its firing moment may lie before
        // i.
        if (std::floor(next) > std::floor(phase) || i == span.first) {
            const auto firing = static_cast<std::int64_t>(std::floor(next));
            // With a phase of 2.995 and a step of 0.01 the firing falls at i + 0.5. Without the
            // fraction, pulses would snap to whole samples and the pitch would turn rough.
            const double at = static_cast<double>(i) + (std::floor(next) - phase) / step;  // fractional sample
            // Firings in the lead-in take the loudness of those at the loop's end: with 50 per
            // loop, -1 becomes 49.
            const std::int64_t index = span.loop ? Modulo(firing, firingsPerLoop) : firing;
            const double loudness = 1.0 + layer.jitter * Signed(layer.seed, index);
            for (std::int64_t j = i; j < std::min(span.last, i + ring); ++j) {
                // The first sample can lie before the firing moment; at a time of 0 all the sines
                // are 0, so the pulse is still silent there.
                const double tau = std::max(0.0, (static_cast<double>(j) - at) / span.rate);
                double value = 0.0;
                for (std::size_t m = 0; m < layer.formants.size(); ++m)
                    value += std::sin(kTau * layer.formants[m] * tau) / static_cast<double>(m + 1);
                out[static_cast<std::size_t>(j - span.first)] += loudness * value * std::exp(-tau / layer.pulseDecay);
            }
        }
        phase = next;
    }
}

void Synth::Noise(const Layer& layer, const Span& span, std::vector<double>& out) const {
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (std::int64_t i = span.first; i < span.last; ++i) {
        // A loop's lead-in repeats the noise from the end of the period, so the pink and brown
        // states and the layer's filter reach sample 0 much as they will be at the end.
        const double white = Signed(layer.seed, span.loop ? Modulo(i, span.period) : i);
        double value = white;
        switch (layer.color) {
            case NoiseColor::Pink:  // Paul Kellet's economy filter
                b0 = 0.99765 * b0 + white * 0.0990460;
                b1 = 0.96300 * b1 + white * 0.2965164;
                b2 = 0.57000 * b2 + white * 1.0526913;
                value = 0.25 * (b0 + b1 + b2 + white * 0.1848);
                break;
            case NoiseColor::Brown:
                // A running sum that forgets 1.5 % per sample, so it cannot drift away as a plain
                // sum of noise could.
                brown = 0.985 * brown + 0.15 * white;
                value = brown;
                break;
            case NoiseColor::White: break;
        }
        out[static_cast<std::size_t>(i - span.first)] = value;
    }
}

// Grains at random moments; a loop's grains repeat every period, and one near the end rings on into the start.
void Synth::Scatter(const Layer& layer, const Span& span, std::vector<double>& out) const {
    const std::int64_t from = span.loop ? 0 : span.first;
    const std::int64_t length = span.loop ? span.period : span.last - span.first;
    // The number of grains is fixed by the density, 20 for 10 per second over 2 s; chance decides
    // only where they fall.
    const auto count = static_cast<std::int64_t>(std::llround(layer.density * static_cast<double>(length) / span.rate));
    const auto grainSamples = static_cast<std::int64_t>(layer.grainLength * span.rate);
    for (std::int64_t g = 0; g < count; ++g) {
        // Grain g draws from its own block of four indices, 4g for the moment, then pitch and
        // loudness, so no two draws share a value. Changing the stride would change existing
        // sounds.
        const std::int64_t onset = from + static_cast<std::int64_t>(Hash(layer.seed, 4 * g) * static_cast<double>(length));
        // Spreads pitches evenly by ratio, not by Hz: between 500 and 2000 a draw of 0.5 gives
        // 1000.
        const double hz = layer.freqMin * std::pow(layer.freqMax / layer.freqMin, Hash(layer.seed, 4 * g + 1));
        const double loudness = layer.gainMin + (1.0 - layer.gainMin) * Hash(layer.seed, 4 * g + 2);
        // Noise grains get a seed of their own and count from their own beginning, so the copies
        // of one grain are identical.
        const auto noiseSeed = static_cast<std::uint32_t>(layer.seed * 7919u + static_cast<std::uint32_t>(g));
        // The copy one period earlier fills the lead-in and carries tails over the seam. With a
        // period of 44100 and grains of 1323 samples, an onset at 43000 also begins at -1100 and
        // rings through the loop's first 223 samples.
        for (int copy = span.loop ? -1 : 0; copy <= (span.loop ? 1 : 0); ++copy) {
            const std::int64_t begin = onset + copy * span.period;
            for (std::int64_t j = std::max(begin, span.first); j < std::min(span.last, begin + grainSamples); ++j) {
                const double tau = static_cast<double>(j - begin) / span.rate;
                const double through = tau / layer.grainLength;
                double value = 0.0;
                switch (layer.grain) {
                    case GrainShape::Click: value = std::sin(kTau * hz * tau) * std::exp(-4.0 * through); break;
                    case GrainShape::Noise: value = Signed(noiseSeed, j - begin) * std::exp(-4.0 * through); break;
                    case GrainShape::Chirp: {
                        // Cycles so far while the pitch glides exponentially from hz to hz *
                        // ratio. The formula divides by log(ratio), which is 0 for a ratio of 1,
                        // so a steady pitch has its own case.
                        const double phase = layer.ratio == 1.0 ? hz * tau
                                                   : hz * layer.grainLength * (std::pow(layer.ratio, through) - 1.0) /
                                                         std::log(layer.ratio);
                        // Squared below, this rises from 0 and returns to 0 over the grain, so a
                        // chirp has no hard edges.
                        const double window = std::sin(std::numbers::pi * through);
                        value = std::sin(kTau * phase) * window * window;
                        break;
                    }
                }
                out[static_cast<std::size_t>(j - span.first)] += loudness * value;
            }
        }
    }
}

void Synth::ApplyFilter(const Layer& layer, const Span& span, std::vector<double>& signal) const {
    const Filter& filter = layer.filter;
    if (filter.type == FilterType::None) return;
    const double lfoRate = span.Whole(filter.lfoRate, false);
    // One filter runs through the whole span, so its state at sample 0 comes from the lead-in.
    Biquad biquad;
    for (std::int64_t i = span.first; i < span.last; ++i) {
        // Retuning every 16 samples is smooth to the ear and keeps the render quick.
        if ((i - span.first) % 16 == 0) {
            // The depth is in octaves: 1 moves the cutoff between half and double.
            const double wobble = std::exp2(filter.lfoDepth * std::sin(kTau * lfoRate * span.Time(i)));
            biquad.Tune(filter.type, span.Sweep(filter.cutoff, filter.cutoffEnd, i) * wobble, filter.q, span.rate);
        }
        double& x = signal[static_cast<std::size_t>(i - span.first)];
        x = biquad.Step(x);
    }
}

void Synth::Shape(const Layer& layer, const Span& span, std::vector<double>& signal) const {
    const double tremoloRate = span.Whole(layer.tremolo.rate, false);
    const double seconds = static_cast<double>(span.last - span.first) / span.rate;
    for (std::int64_t i = span.first; i < span.last; ++i) {
        double& x = signal[static_cast<std::size_t>(i - span.first)];
        // Dividing by tanh(drive) keeps an input of 1 at 1 for any drive. Without the guard a
        // drive of 0 would give 0 / 0.
        if (layer.drive > 0.0) x = std::tanh(layer.drive * x) / std::tanh(layer.drive);
        // Only ever lowers the level: a depth of 0.5 swings the gain between 1 and 0.5.
        x *= 1.0 - layer.tremolo.depth * 0.5 * (1.0 + std::sin(kTau * tremoloRate * span.Time(i)));
        // An envelope would make a loop's end differ from its start, so loops skip it.
        if (!span.loop) {
            const double tau = static_cast<double>(i - span.first) / span.rate;
            const double attack = layer.attack > 0.0 ? std::min(1.0, tau / layer.attack) : 1.0;
            // Counts from the end of the attack and starts at 1, so the two join without a step.
            // With a sustain of 0.3 the level is about 0.56 one time constant later.
            const double decay = layer.decay > 0.0 && tau > layer.attack
                                     ? layer.sustain + (1.0 - layer.sustain) * std::exp(-(tau - layer.attack) / layer.decay)
                                     : 1.0;
            // Measured back from the layer's end, so it lies inside the duration: 0.2 s with a
            // release of 0.05 starts to fall at 0.15.
            const double release = layer.release > 0.0 ? std::clamp((seconds - tau) / layer.release, 0.0, 1.0) : 1.0;
            x *= attack * decay * release;
        }
        // Comes after the drive, so the gain changes the loudness but not the amount of
        // distortion.
        x *= layer.gain;
    }
}

}  // namespace sfxgen
