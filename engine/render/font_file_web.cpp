// The game's font in the web build: a page has no fontconfig, so the build packs the one font
// the game's pattern names (DejaVu Sans Bold) into the page's files at this path.
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace eng {

std::filesystem::path FindFontFile(std::string_view pattern) {
  const std::filesystem::path packed = "/fonts/DejaVuSans-Bold.ttf";
  std::error_code error;
  if (std::filesystem::is_regular_file(packed, error)) return packed;
  log::Get("render").error("no font for \"{}\": {} is not in the page's files", pattern,
                           packed.string());
  return {};
}

}  // namespace eng
