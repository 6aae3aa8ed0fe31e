// The font lookup of the test suites under node. The page finds its font among the files packed
// into it (engine/render/font_file_web.cpp); node gives the tests the machine's own files
// instead, where the web build takes that same font from (Debian's fonts-dejavu-core).
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace eng {

std::filesystem::path FindFontFile(std::string_view pattern) {
  const std::filesystem::path font = SKYVOLLEY_NODE_FONT_FILE;
  std::error_code error;
  if (std::filesystem::is_regular_file(font, error)) return font;
  log::Get("render").error("no font for \"{}\": {} is not on this machine", pattern, font.string());
  return {};
}

}  // namespace eng
