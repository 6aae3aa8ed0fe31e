// ImageLibrary: the SDL_image functions the renderer calls (sprite pictures, screenshots), taken
// from the library on first use. The desktop build loads SDL_image then rather than linking it,
// so its codec libraries (PNG, JPEG, TIFF, WebP and theirs) are not mapped and relocated before
// main; a program asks for it early on a worker (PreloadRenderLibraries) so that the first
// picture finds it loaded. The web build links SDL_image and takes its functions as they are.
//
//   if (Result<const ImageLibrary*> img = LoadImageLibrary()) picture = (*img)->Load(file);
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL_image.h>

#include "engine/core/result.h"

namespace eng {

struct ImageLibrary {
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;
};

// The library's functions, loaded by the first call (any thread; others wait for it) and kept
// for the process; an error naming the library, or the function it lacks, when either cannot be
// found.
Result<const ImageLibrary*> LoadImageLibrary();

}  // namespace eng
