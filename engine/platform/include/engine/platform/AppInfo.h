// The application's identity as the build knows it.
#pragma once

#include <string>

namespace engine {

class AppInfo {
public:
    /// The project version of the build, "major.minor.patch" (e.g. "0.1.0").
    static std::string Version();
};

}  // namespace engine
