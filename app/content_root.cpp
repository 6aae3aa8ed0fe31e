#include "app/content_root.h"

#include "engine/platform/system_clock.h"

namespace skyvolley {

std::optional<std::filesystem::path> FindContentRoot(
    const std::optional<std::filesystem::path>& requested) {
  namespace fs = std::filesystem;
  if (requested) return *requested;
  std::error_code ec;
  if (std::optional<fs::path> base = eng::ProgramFolder()) {
    const fs::path installed = *base / ".." / "share" / "skyvolley" / "content";
    if (fs::is_directory(installed / "scenes", ec)) return installed.lexically_normal();
  }
  std::optional<fs::path> source = BuildTreeContentDir();
  if (source && fs::is_directory(*source / "scenes", ec)) return source;
  return std::nullopt;
}

}  // namespace skyvolley
