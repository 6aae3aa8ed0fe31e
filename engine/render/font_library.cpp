#include "engine/render/internal/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

FontLibrary::FontLibrary(const TtfLibrary& ttf, std::filesystem::path file)
    : ttf_(&ttf), file_(std::move(file)) {
  started_ = ttf_->Init() == 0;
  if (!started_) log::Get("render").error("cannot start SDL_ttf: {}", TTF_GetError());
  failed_ = !started_;
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
  if (started_) ttf_->Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline) {
  if (failed_ || pixelSize <= 0) return nullptr;
  const auto key = std::make_pair(pixelSize, std::max(0, outline));
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = ttf_->OpenFont(file_.string().c_str(), pixelSize);
  if (font == nullptr) {
    log::Get("render").error("cannot open font {}: {}", file_.string(), TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  ttf_->SetFontOutline(font, key.second);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace eng
