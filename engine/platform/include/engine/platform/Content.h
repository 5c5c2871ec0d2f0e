// Where the game's authored data (content/) is found at run time.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class Content {
public:
    /// The folder set by SetFolder, else the first "content" folder holding catalogue.json found walking up from the
    /// executable's folder
    /// (the installed layout and the build tree both work), else "content" in the working directory.
    static std::filesystem::path Folder();
    /// Overrides the content folder; an empty path returns to the search.
    static void SetFolder(const std::filesystem::path& folder);
    /// Content a build renders from recipes (the audio clips): the first "generated/content" folder walking up
    /// from the executable's folder, or nullopt.
    static std::optional<std::filesystem::path> GeneratedFolder();
    /// `relative` under Folder(), else under GeneratedFolder(): shipped files win over rendered ones.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& relative);
};

}  // namespace engine
