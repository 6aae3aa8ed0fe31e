// FontconfigLibrary: the fontconfig functions the desktop's font search calls (font_file.cpp),
// taken from the library on first use. The desktop build loads fontconfig then rather than
// linking it, so it and what it pulls in (FreeType, libpng, Brotli, zlib, Expat) are not mapped
// and relocated before main; the search runs on a worker once the display is open
// (GameFontFile). The web build has no fontconfig and never includes this header.
//
//   if (Result<const FontconfigLibrary*> fc = LoadFontconfigLibrary()) config = (*fc)->Init...();
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <fontconfig/fontconfig.h>

#include "engine/core/result.h"

namespace eng {

struct FontconfigLibrary {
  decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
  decltype(&FcNameParse) NameParse = nullptr;
  decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&FcFontMatch) FontMatch = nullptr;
  decltype(&FcPatternGetString) PatternGetString = nullptr;
  decltype(&FcPatternDestroy) PatternDestroy = nullptr;
};

// The library's functions, loaded by the first call (any thread; others wait for it) and kept
// for the process; an error naming the library, or the function it lacks, when either cannot be
// found.
Result<const FontconfigLibrary*> LoadFontconfigLibrary();

}  // namespace eng
