/*
 * Upper-cases UTF-8 through ICU by the culture's rules: Turkish "i" becomes "İ", and "ß" becomes
 * "SS", so lengths can change.
 */
#include "engine/platform/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {

std::string ToUpper(std::string_view utf8, const Culture& culture) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    text.toUpper(icu::Locale(culture.id.c_str()));
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace engine
