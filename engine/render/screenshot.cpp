#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/internal/image_library.h"
#include "engine/render/renderer.h"

namespace eng {

Result<> SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  auto fail = [&](const std::string& why) {
    Error error{"cannot save screenshot " + file.string(), why};
    log::Get("render").error("{}", error.Message());
    return error;
  };
  const Result<const ImageLibrary*> img = LoadImageLibrary();
  if (!img) return fail(img.Error().Message());
  int w = 0;
  int h = 0;
  if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    return fail("no renderer output to read");
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (frame == nullptr) return fail(SDL_GetError());
  // Reading follows the viewport, so the whole output (the border round the play field too) is
  // read with it lifted for a moment.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                        frame->pitch);
  SDL_RenderSetViewport(renderer, &viewport);
  if (read != 0) {
    const std::string why = SDL_GetError();
    SDL_FreeSurface(frame);
    return fail("reading the frame failed: " + why);
  }
  const int saved = (*img)->SavePNG(frame, file.string().c_str());
  SDL_FreeSurface(frame);
  if (saved != 0) return fail(IMG_GetError());
  return {};
}

}  // namespace eng
