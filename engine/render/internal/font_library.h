// FontLibrary: the SDL_ttf fonts of one font file, for the renderer's own text drawing. Only the
// render module's sources include this header, so SDL_ttf stays out of the public ones.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

#include "engine/render/internal/ttf_library.h"

namespace eng {

// Open fonts of one file, one per (pixel size, outline width); opened on first use, closed with
// the library. SDL_ttf is started for as long as the library lives.
class FontLibrary {
 public:
  FontLibrary(const TtfLibrary& ttf, std::filesystem::path file);
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The font at that em size in pixels, stroked by `outline` pixels; nullptr (logged once) when
  // the file cannot be opened.
  TTF_Font* Get(int pixelSize, int outline = 0);
  const std::filesystem::path& File() const { return file_; }
  // SDL_ttf's functions, for what is done with the fonts.
  const TtfLibrary& Ttf() const { return *ttf_; }

 private:
  const TtfLibrary* ttf_;
  std::filesystem::path file_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (pixel size, outline) -> open font
  bool started_ = false;                            // SDL_ttf, by this library
  bool failed_ = false;
};

}  // namespace eng
