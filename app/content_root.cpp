#include "app/content_root.h"

#include <SDL.h>

namespace skyvolley {

std::optional<std::filesystem::path> FindContentRoot(
    const std::optional<std::filesystem::path>& requested) {
  namespace fs = std::filesystem;
  if (requested) return *requested;
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    const fs::path installed = fs::path(base) / ".." / "share" / "skyvolley" / "content";
    SDL_free(base);
    if (fs::is_directory(installed / "scenes", ec)) return installed.lexically_normal();
  }
  std::optional<fs::path> source = BuildTreeContentDir();
  if (source && fs::is_directory(*source / "scenes", ec)) return source;
  return std::nullopt;
}

}  // namespace skyvolley
