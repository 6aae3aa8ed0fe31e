#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace eng {

TextImage::TextImage(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height) {}

TextImage::~TextImage() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

std::filesystem::path FindFontFile(std::string_view pattern) {
  const std::string text(pattern);
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    log::Get("render").error("fontconfig could not load its configuration");
    return {};
  }
  std::filesystem::path found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
  if (query != nullptr) {
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(query);
  }
  FcConfigDestroy(config);
  if (found.empty()) log::Get("render").error("no font matches \"{}\"", text);
  return found;
}

struct FontLibrary::Entry {
  std::map<std::pair<int, int>, TTF_Font*> fonts;
};

FontLibrary::FontLibrary(std::filesystem::path file)
    : file_(std::move(file)), fonts_(std::make_unique<Entry>()) {}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_->fonts) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline) {
  if (failed_ || pixelSize <= 0) return nullptr;
  const auto key = std::make_pair(pixelSize, std::max(0, outline));
  if (auto it = fonts_->fonts.find(key); it != fonts_->fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
  if (font == nullptr) {
    log::Get("render").error("cannot open font {}: {}", file_.string(), TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  TTF_SetFontOutline(font, key.second);
  fonts_->fonts.emplace(key, font);
  return font;
}

}  // namespace eng
