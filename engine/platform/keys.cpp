#include "engine/platform/keys.h"

#include <SDL.h>

#include <string>

namespace eng {

static_assert(key::kTab == SDLK_TAB && key::kReturn == SDLK_RETURN && key::kEscape == SDLK_ESCAPE);
static_assert(key::kSpace == SDLK_SPACE && key::kP == SDLK_p && key::kF11 == SDLK_F11);
static_assert(key::kF12 == SDLK_F12 && key::kRight == SDLK_RIGHT && key::kLeft == SDLK_LEFT);
static_assert(key::kDown == SDLK_DOWN && key::kUp == SDLK_UP && key::kKeypadEnter == SDLK_KP_ENTER);
static_assert(scancode::kA == SDL_SCANCODE_A && scancode::kD == SDL_SCANCODE_D);
static_assert(scancode::kRight == SDL_SCANCODE_RIGHT && scancode::kLeft == SDL_SCANCODE_LEFT);
static_assert(pad::kA == SDL_CONTROLLER_BUTTON_A && pad::kB == SDL_CONTROLLER_BUTTON_B);
static_assert(pad::kStart == SDL_CONTROLLER_BUTTON_START);
static_assert(pad::kDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(pad::kDpadDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN);
static_assert(pad::kDpadLeft == SDL_CONTROLLER_BUTTON_DPAD_LEFT);
static_assert(pad::kDpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

std::optional<NamedKey> KeyByName(std::string_view name) {
  const std::string text(name);
  const SDL_Scancode scancode = SDL_GetScancodeFromName(text.c_str());
  if (text.empty() || scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  const int code = text.size() == 1 ? text[0] : SDL_GetKeyFromName(text.c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return NamedKey{.code = code, .scancode = scancode};
}

std::optional<int> PadButtonByName(std::string_view name) {
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return button;
}

}  // namespace eng
