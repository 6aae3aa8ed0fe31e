// TtfLibrary: the SDL_ttf functions the renderer's text drawing calls, taken from the library on
// first use. The desktop build loads SDL_ttf then rather than linking it, so HarfBuzz, GLib and
// the rest it pulls in are not mapped and relocated before main; a program asks for it early on
// a worker (PreloadRenderLibraries) so that the first text finds it loaded. The web build links
// SDL_ttf and takes its functions as they are.
//
//   if (Result<const TtfLibrary*> ttf = LoadTtfLibrary()) font = (*ttf)->OpenFont(file, 24);
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL_ttf.h>

#include "engine/core/result.h"

namespace eng {

struct TtfLibrary {
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
  decltype(&TTF_FontHeight) FontHeight = nullptr;
  decltype(&TTF_GetFontKerningSizeGlyphs32) GetFontKerningSizeGlyphs32 = nullptr;
  decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
  decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// The library's functions, loaded by the first call (any thread; others wait for it) and kept
// for the process; an error naming the library, or the function it lacks, when either cannot be
// found.
Result<const TtfLibrary*> LoadTtfLibrary();

}  // namespace eng
