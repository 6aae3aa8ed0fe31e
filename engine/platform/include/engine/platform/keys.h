// The codes the display reports in a ButtonEvent, by name, so that key tables and scripts need not
// include SDL. The values are SDL's own (keys.cpp checks each one at compile time).
//
//   if (button.code == eng::key::kEscape) ...
//   std::optional<eng::NamedKey> enter = eng::KeyByName("Return");
#pragma once

#include <optional>
#include <string_view>

namespace eng {

namespace key {  // ButtonEvent::code of a keyboard event: what the key says (an SDL_Keycode)
inline constexpr int kTab = '\t';
inline constexpr int kReturn = '\r';
inline constexpr int kEscape = 27;
inline constexpr int kSpace = ' ';
inline constexpr int kP = 'p';
inline constexpr int kF11 = (1 << 30) | 68;
inline constexpr int kF12 = (1 << 30) | 69;
inline constexpr int kRight = (1 << 30) | 79;
inline constexpr int kLeft = (1 << 30) | 80;
inline constexpr int kDown = (1 << 30) | 81;
inline constexpr int kUp = (1 << 30) | 82;
inline constexpr int kKeypadEnter = (1 << 30) | 88;
}  // namespace key

namespace scancode {  // ButtonEvent::scancode: where the key sits on the board (an SDL_Scancode)
inline constexpr int kA = 4;
inline constexpr int kD = 7;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
}  // namespace scancode

namespace pad {  // ButtonEvent::code of a pad event (an SDL_GameControllerButton)
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kStart = 6;
inline constexpr int kDpadUp = 11;
inline constexpr int kDpadDown = 12;
inline constexpr int kDpadLeft = 13;
inline constexpr int kDpadRight = 14;
}  // namespace pad

// A key as the display would report it.
struct NamedKey {
  int code = 0;
  int scancode = 0;
};

// The key SDL knows by that name ("Down", "Return", "Tab"); a one-letter name is that letter's
// key, whose code is the letter as given. Nothing for an empty or unknown name.
std::optional<NamedKey> KeyByName(std::string_view name);
// The pad button SDL knows by that name ("a", "start", "dpup"); nothing for an unknown one.
std::optional<int> PadButtonByName(std::string_view name);

}  // namespace eng
