// Synth: renders a clip's layers into samples, periodic for loops so their seam cannot click.
#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace sfxgen {

class Synth {
public:
    explicit Synth(int sampleRate) : sampleRate_(sampleRate) {}

    /// The clip's mix, unscaled. A loop is exactly periodic: every rate is rounded to whole cycles of the loop,
    /// noise and grains repeat with it, and filters run through a lead-in taken from the loop's own end, so the
    /// last sample flows into the first. A one-shot starts and ends at silence.
    std::vector<double> Render(const Clip& clip) const;

    /// The mix scaled so its peak sits at `peakDecibels` dBFS, as 16-bit samples.
    static std::vector<std::int16_t> ToPcm16(const std::vector<double>& mix, double peakDecibels);

private:
    struct Span;
    void RenderLayer(const Layer& layer, const Span& span, std::vector<double>& mix) const;
    std::vector<double> Source(const Layer& layer, const Span& span) const;
    void Oscillate(const Layer& layer, const Span& span, std::vector<double>& out) const;
    void Fire(const Layer& layer, const Span& span, std::vector<double>& out) const;
    void Noise(const Layer& layer, const Span& span, std::vector<double>& out) const;
    void Scatter(const Layer& layer, const Span& span, std::vector<double>& out) const;
    void ApplyFilter(const Layer& layer, const Span& span, std::vector<double>& signal) const;
    void Shape(const Layer& layer, const Span& span, std::vector<double>& signal) const;

    int sampleRate_;
};

}  // namespace sfxgen
