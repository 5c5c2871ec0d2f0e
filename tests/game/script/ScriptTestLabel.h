// ScriptTestLabel: a script line as a test's name shows it: letters, digits, blanks and a few marks only.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace Tarvo::Fixtures {

/// CTest lists parameterised tests under their printed value; quotes, line breaks and semicolons break the list.
inline std::string ScriptTestLabel(std::string_view script) {
    std::string label;
    for (const char c : script) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '.';
        label += plain ? c : '_';
    }
    return label;
}

}  // namespace Tarvo::Fixtures
