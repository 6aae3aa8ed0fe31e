// The yardstick for start-up: the least an SDL program does to show one frame (video, a window,
// a renderer, one clear and present), then quits. Headless by default, on the offscreen driver
// the game's headless runs use; `--window` opens a visible window on the display instead.
// Given a file name, it reads the frame back and creates that file before presenting, as the
// game's screenshot does, so a caller can time start to picture apart from exit.
//
//   bare_sdl_window [--window] [marker file]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char* argv[]) {
  bool window = false;
  const char* marker = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else {
      marker = argv[i];
    }
  }
  if (!window) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 2;
  SDL_Window* shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                       960, window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  const std::uint32_t vsync = window ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer =
      shown != nullptr ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | vsync) : nullptr;
  if (renderer == nullptr) return 2;
  SDL_SetRenderDrawColor(renderer, 27, 31, 59, 255);
  SDL_RenderClear(renderer);
  if (marker != nullptr) {
    std::vector<std::uint32_t> pixels(540 * 960);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 540 * 4);
    if (std::FILE* f = std::fopen(marker, "wb")) std::fclose(f);
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(shown);
  SDL_Quit();
  return 0;
}
