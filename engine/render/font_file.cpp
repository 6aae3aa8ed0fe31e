// The game's font on the desktop: whatever file fontconfig matches for the pattern.
#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace eng {

std::filesystem::path FindFontFile(std::string_view pattern) {
  const std::string text(pattern);
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    log::Get("render").error("fontconfig could not load its configuration");
    return {};
  }
  std::filesystem::path found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
  if (query != nullptr) {
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(query);
  }
  FcConfigDestroy(config);
  if (found.empty()) log::Get("render").error("no font matches \"{}\"", text);
  return found;
}

}  // namespace eng
