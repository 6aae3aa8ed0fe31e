#include "engine/render/internal/ttf_library.h"

#include "engine/core/shared_library.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

Result<> Load(TtfLibrary& ttf) {
  ttf = {.Init = &TTF_Init,
         .Quit = &TTF_Quit,
         .OpenFont = &TTF_OpenFont,
         .CloseFont = &TTF_CloseFont,
         .SetFontOutline = &TTF_SetFontOutline,
         .FontHeight = &TTF_FontHeight,
         .GetFontKerningSizeGlyphs32 = &TTF_GetFontKerningSizeGlyphs32,
         .GlyphMetrics32 = &TTF_GlyphMetrics32,
         .RenderGlyph32_Blended = &TTF_RenderGlyph32_Blended,
         .RenderUTF8_Blended = &TTF_RenderUTF8_Blended};
  return {};
}

#else

Result<> Load(TtfLibrary& ttf) {
  SharedLibrary library("libSDL2_ttf-2.0.so.0");  // its soname
  library.Take(ttf.Init, "TTF_Init");
  library.Take(ttf.Quit, "TTF_Quit");
  library.Take(ttf.OpenFont, "TTF_OpenFont");
  library.Take(ttf.CloseFont, "TTF_CloseFont");
  library.Take(ttf.SetFontOutline, "TTF_SetFontOutline");
  library.Take(ttf.FontHeight, "TTF_FontHeight");
  library.Take(ttf.GetFontKerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32");
  library.Take(ttf.GlyphMetrics32, "TTF_GlyphMetrics32");
  library.Take(ttf.RenderGlyph32_Blended, "TTF_RenderGlyph32_Blended");
  library.Take(ttf.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
  return library.Loaded();
}

#endif

}  // namespace

Result<const TtfLibrary*> LoadTtfLibrary() {
  return LoadOnce(&Load);
}

}  // namespace eng
