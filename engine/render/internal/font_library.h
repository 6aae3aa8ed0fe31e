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

namespace eng {

// Open fonts of one file, one per (pixel size, outline width); opened on first use, closed with
// the library. SDL_ttf must be initialised while it lives (the Renderer does that).
class FontLibrary {
 public:
  explicit FontLibrary(std::filesystem::path file);
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The font at that em size in pixels, stroked by `outline` pixels; nullptr (logged once) when
  // the file cannot be opened.
  TTF_Font* Get(int pixelSize, int outline = 0);
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (pixel size, outline) -> open font
  bool failed_ = false;
};

}  // namespace eng
