// The game's font on the desktop: whatever file fontconfig matches for the pattern. Without
// fontconfig's answer the game still draws its text, in the file Debian's fonts-dejavu-core
// (which the package depends on) installs for the game's font.
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/internal/fontconfig_library.h"
#include "engine/render/text.h"

namespace eng {
namespace {

// The file fontconfig matches for the pattern, or why there is none.
Result<std::filesystem::path> Match(const FontconfigLibrary& fc, const std::string& pattern) {
  FcConfig* config = fc.InitLoadConfigAndFonts();
  if (config == nullptr) return Error{"fontconfig", "cannot load its configuration"};
  std::filesystem::path found;
  FcPattern* query = fc.NameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query != nullptr) {
    fc.ConfigSubstitute(config, query, FcMatchPattern);
    fc.DefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(config, query, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) fc.PatternDestroy(match);
    fc.PatternDestroy(query);
  }
  fc.ConfigDestroy(config);
  if (found.empty()) return Error{"fontconfig", "no font matches \"" + pattern + "\""};
  return found;
}

}  // namespace

std::filesystem::path FindFontFile(std::string_view pattern) {
  const std::string text(pattern);
  const Result<const FontconfigLibrary*> fc = LoadFontconfigLibrary();
  const Result<std::filesystem::path> matched =
      fc ? Match(**fc, text) : Result<std::filesystem::path>(fc.Error());
  if (matched) return *matched;
  std::filesystem::path packaged = SKYVOLLEY_FONT_FILE;
  std::error_code error;
  if (std::filesystem::is_regular_file(packaged, error)) {
    log::Get("render").warn("{}; text is drawn in {}", matched.Error().Message(),
                            packaged.string());
    return packaged;
  }
  log::Get("render").error("{}; nor is {} on this machine: no text can be drawn",
                           matched.Error().Message(), packaged.string());
  return {};
}

}  // namespace eng
