// The game's key table: which key or pad button asks for what, and how held keys and pads steer.
#include "app/key_table.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace skyvolley {
namespace {

using eng::ButtonEvent;
using eng::Command;

ButtonEvent KeyEvent(SDL_Keycode key, bool down = true, bool repeat = false, bool shift = false) {
  return {.device = ButtonEvent::Device::Keyboard,
          .code = key,
          .scancode = SDL_GetScancodeFromName(SDL_GetKeyName(key)),
          .down = down,
          .repeat = repeat,
          .shift = shift};
}

ButtonEvent Pad(SDL_GameControllerButton button, bool down = true) {
  return {.device = ButtonEvent::Device::Pad, .code = button, .down = down};
}

TEST(KeyTable, EachKeyAndPadButtonAsksForItsCommand) {
  struct Case {
    const char* name;
    ButtonEvent press;
    std::vector<Command> commands;
  };
  const Case cases[] = {
      {"Escape", KeyEvent(SDLK_ESCAPE), {Command::Back}},
      {"Enter", KeyEvent(SDLK_RETURN), {Command::Submit}},
      {"keypad Enter", KeyEvent(SDLK_KP_ENTER), {Command::Submit}},
      {"Space", KeyEvent(SDLK_SPACE), {Command::Submit}},
      {"P", KeyEvent(SDLK_p), {Command::Pause}},
      {"F11", KeyEvent(SDLK_F11), {Command::ToggleFullscreen}},
      {"F12", KeyEvent(SDLK_F12), {Command::Screenshot}},
      {"Left", KeyEvent(SDLK_LEFT), {Command::FocusLeft}},
      {"Right", KeyEvent(SDLK_RIGHT), {Command::FocusRight}},
      {"Up", KeyEvent(SDLK_UP), {Command::FocusUp}},
      {"Down", KeyEvent(SDLK_DOWN), {Command::FocusDown}},
      {"Tab", KeyEvent(SDLK_TAB), {Command::FocusNext}},
      {"Shift+Tab", KeyEvent(SDLK_TAB, true, false, true), {Command::FocusPrevious}},
      {"a held Down repeats its move", KeyEvent(SDLK_DOWN, true, true), {Command::FocusDown}},
      {"a held Escape does not repeat", KeyEvent(SDLK_ESCAPE, true, true), {}},
      {"a held Enter does not repeat", KeyEvent(SDLK_RETURN, true, true), {}},
      {"a key let go asks for nothing", KeyEvent(SDLK_ESCAPE, false), {}},
      {"A steers only", KeyEvent(SDLK_a), {}},
      {"pad A", Pad(SDL_CONTROLLER_BUTTON_A), {Command::Submit}},
      {"pad B", Pad(SDL_CONTROLLER_BUTTON_B), {Command::Back}},
      {"pad Start", Pad(SDL_CONTROLLER_BUTTON_START), {Command::Pause}},
      {"d-pad up", Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), {Command::FocusUp}},
      {"d-pad down", Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {Command::FocusDown}},
      {"d-pad left", Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {Command::FocusLeft}},
      {"d-pad right", Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {Command::FocusRight}},
      {"pad A let go", Pad(SDL_CONTROLLER_BUTTON_A, false), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyTable keys;
    eng::InputQueue input;
    keys.Take(c.press, input);
    EXPECT_EQ(input.TakeCommands(), c.commands);
  }
}

TEST(KeyTable, HeldKeysSteerBeforeThePadAndBothWaysAtOnceCancel) {
  KeyTable keys;
  eng::InputQueue input;
  auto steer = [&](const std::vector<eng::PadState>& pads = {}) {
    keys.Steer(pads, input);
    return input.Steer().axis;
  };
  keys.Take(KeyEvent(SDLK_LEFT), input);
  EXPECT_EQ(steer(), -1.0f);
  keys.Take(KeyEvent(SDLK_d), input);
  EXPECT_EQ(steer(), 0.0f) << "both ways at once";
  keys.Take(KeyEvent(SDLK_LEFT, false), input);
  EXPECT_EQ(steer(), 1.0f);
  EXPECT_EQ(steer({{.leftStick = {-1.0f, 0.0f}}}), 1.0f) << "a held key goes before the pad";
  keys.Take(KeyEvent(SDLK_d, false), input);
  EXPECT_EQ(steer(), 0.0f);

  struct Case {
    const char* name;
    std::vector<eng::PadState> pads;
    float axis;
  };
  const Case cases[] = {
      {"stick in the dead zone", {{.leftStick = {0.2f, 0.0f}}}, 0.0f},
      {"stick past it", {{.leftStick = {-0.6f, 0.0f}}}, -0.6f},
      {"the stick pushed furthest", {{.leftStick = {0.4f, 0}}, {.leftStick = {-0.9f, 0}}}, -0.9f},
      {"a d-pad side before any stick",
       {{.leftStick = {-0.9f, 0}}, {.leftStick = {0.0f, 0}, .dpadRight = true}},
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(steer(c.pads), c.axis);
  }
}

TEST(KeyTable, AStickPushedPastHalfWayMovesTheFocusOnceUntilItComesBack) {
  KeyTable keys;
  eng::InputQueue input;
  auto frame = [&](eng::Vec2 stick) {
    keys.Steer({{.leftStick = stick}}, input);
    return input.TakeCommands();
  };
  EXPECT_TRUE(frame({0.4f, 0.0f}).empty());
  EXPECT_EQ(frame({0.0f, 0.8f}), std::vector<Command>{Command::FocusDown});
  EXPECT_TRUE(frame({0.0f, 0.9f}).empty()) << "held out: no second move";
  EXPECT_TRUE(frame({0.0f, 0.1f}).empty());
  EXPECT_EQ(frame({-0.7f, 0.3f}), std::vector<Command>{Command::FocusLeft});
  EXPECT_TRUE(frame({0.0f, 0.0f}).empty());
  EXPECT_EQ(frame({0.2f, -0.95f}), std::vector<Command>{Command::FocusUp});
}

}  // namespace
}  // namespace skyvolley
