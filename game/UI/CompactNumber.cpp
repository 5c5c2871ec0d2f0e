#include "UI/CompactNumber.h"

#include <array>
#include <charconv>
#include <string_view>

#include "Core/ApplicationManager.h"
#include "engine/platform/NumberFormat.h"

namespace Tarvo {

namespace {

constexpr std::array<std::string_view, 14> kSuffixes{"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                                     "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

}  // namespace

std::string CompactNumber(std::uint64_t value, const engine::NumberFormat& culture) {
    const std::string digits = std::to_string(value);
    const std::size_t n = digits.size();
    if (n <= 3) return culture.FormatInt(static_cast<std::int64_t>(value));
    const std::size_t k = n % 3 == 0 ? 3 : n % 3;
    std::string head = digits.substr(0, k);
    if (k < 3) head += "." + digits.substr(k, 3 - k);
    // Read back as a float so trailing zeros vanish ("1.00" → 1) before the culture writes it.
    float real = 0.0f;
    std::from_chars(head.data(), head.data() + head.size(), real);
    return culture.FormatFloat(real) + std::string(kSuffixes[(n - 1) / 3]);
}

const engine::NumberFormat& CurrentNumberFormat() {
    // Counters write a number every frame while they count: keep the culture's symbols instead of asking ICU.
    static engine::Culture cachedCulture;
    static engine::NumberFormat cachedFormat;
    if (const engine::Culture& culture = ApplicationManager::currentCulture(); !(culture == cachedCulture)) {
        cachedCulture = culture;
        cachedFormat = engine::NumberFormat(culture);
    }
    return cachedFormat;
}

std::string CompactNumber(std::uint64_t value) { return CompactNumber(value, CurrentNumberFormat()); }

}  // namespace Tarvo
