// The source tree's content/, for a program run from its build tree. Alone in its file so that the
// installed program, which defines BuildTreeContentDir() itself, never links this one in.
#include "app/content_root.h"

namespace skyvolley {

std::optional<std::filesystem::path> BuildTreeContentDir() {
  return std::filesystem::path(SKYVOLLEY_SOURCE_CONTENT_DIR);
}

}  // namespace skyvolley
