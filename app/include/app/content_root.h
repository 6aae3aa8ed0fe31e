// Where the game's content folder is.
#pragma once

#include <filesystem>
#include <optional>

namespace skyvolley {

// The content root: `requested` when given, else the content/ installed beside the program
// (<bindir>/../share/skyvolley/content), else BuildTreeContentDir(). nullopt when none exists.
std::optional<std::filesystem::path> FindContentRoot(
    const std::optional<std::filesystem::path>& requested);

// The source tree's content/ for a program built there; nullopt for the installed program, so
// that no build path is baked into it.
std::optional<std::filesystem::path> BuildTreeContentDir();

}  // namespace skyvolley
