// Where the game's authored data (content/) is found at run time.
#pragma once

#include <filesystem>

namespace engine {

class Content {
public:
    /// The folder set by SetFolder, else the first "content" folder found walking up from the executable's folder
    /// (the installed layout and the build tree both work), else "content" in the working directory.
    static std::filesystem::path Folder();
    /// Overrides the content folder; an empty path returns to the search.
    static void SetFolder(const std::filesystem::path& folder);
};

}  // namespace engine
