#include "engine/render/internal/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

FontLibrary::FontLibrary(std::filesystem::path file) : file_(std::move(file)) {}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline) {
  if (failed_ || pixelSize <= 0) return nullptr;
  const auto key = std::make_pair(pixelSize, std::max(0, outline));
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
  if (font == nullptr) {
    log::Get("render").error("cannot open font {}: {}", file_.string(), TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  TTF_SetFontOutline(font, key.second);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace eng
