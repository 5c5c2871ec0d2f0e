// ViewTypeName: the readable names of view classes, for the manager's errors and for scripts that name views.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Tarvo {

/// The class's full name with its namespaces ("Tarvo::MainPanel").
std::string FullTypeName(const char* mangledName);
inline std::string FullTypeName(const std::type_info& type) { return FullTypeName(type.name()); }
/// The class's name without its namespaces ("MainPanel").
std::string_view ShortTypeName(std::string_view fullName);

}  // namespace Tarvo
