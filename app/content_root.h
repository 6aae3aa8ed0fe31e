// Where the game's content folder is.
#pragma once

#include <filesystem>
#include <optional>

namespace skyvolley {

// The content root: `requested` when given, else the content/ installed beside the program
// (../share/skyvolley/content), else the source tree's content/. nullopt when none exists.
std::optional<std::filesystem::path> FindContentRoot(
    const std::optional<std::filesystem::path>& requested);

}  // namespace skyvolley
