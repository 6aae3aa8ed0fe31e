#include "engine/render/internal/fontconfig_library.h"

#include "engine/core/shared_library.h"

namespace eng {
namespace {

Result<> Load(FontconfigLibrary& fc) {
  SharedLibrary library("libfontconfig.so.1");  // its soname
  library.Take(fc.InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
  library.Take(fc.ConfigDestroy, "FcConfigDestroy");
  library.Take(fc.NameParse, "FcNameParse");
  library.Take(fc.ConfigSubstitute, "FcConfigSubstitute");
  library.Take(fc.DefaultSubstitute, "FcDefaultSubstitute");
  library.Take(fc.FontMatch, "FcFontMatch");
  library.Take(fc.PatternGetString, "FcPatternGetString");
  library.Take(fc.PatternDestroy, "FcPatternDestroy");
  return library.Loaded();
}

}  // namespace

Result<const FontconfigLibrary*> LoadFontconfigLibrary() {
  return LoadOnce(&Load);
}

}  // namespace eng
