#include "engine/render/text.h"

#include <SDL.h>

namespace eng {

TextImage::TextImage(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height) {}

TextImage::~TextImage() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

}  // namespace eng
