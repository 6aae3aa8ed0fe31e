// The installed program knows no build tree: its content is found from its own location only.
#include "app/content_root.h"

namespace skyvolley {

std::optional<std::filesystem::path> BuildTreeContentDir() {
  return std::nullopt;
}

}  // namespace skyvolley
