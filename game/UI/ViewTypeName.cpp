/*
 * Turns mangled type names into readable ones and strips their namespaces.
 */
#include "UI/ViewTypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Tarvo {

std::string FullTypeName(const char* mangledName) {
    int status = 0;
    // The demangler allocates the result with malloc, hence free.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

// Returns a view into the argument's characters, which must outlive it.
std::string_view ShortTypeName(std::string_view fullName) {
    const auto colons = fullName.rfind("::");
    return colons == std::string_view::npos ? fullName : fullName.substr(colons + 2);
}

}  // namespace Tarvo
