#include "engine/platform/system_clock.h"

#include <SDL.h>

namespace eng {

std::uint64_t ClockNow() {
  return SDL_GetPerformanceCounter();
}

double SecondsBetween(std::uint64_t from, std::uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::uint64_t MillisecondsSinceStart() {
  return SDL_GetTicks64();
}

void SleepMilliseconds(std::uint32_t milliseconds) {
  SDL_Delay(milliseconds);
}

void WaitForWindowEvent(int milliseconds) {
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

std::optional<std::filesystem::path> ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::nullopt;
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace eng
