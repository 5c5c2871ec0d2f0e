// Upper-casing of UTF-8 text by the rules of a culture (ICU).
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {

/// Full case mapping: "straße" becomes "STRASSE", "łukasz" "ŁUKASZ", and under Turkish ("tr_TR") "i" becomes "İ".
/// Bytes that are not UTF-8 come out as U+FFFD.
std::string ToUpper(std::string_view utf8, const Culture& culture);

}  // namespace engine
