#include "app/key_table.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace skyvolley {
namespace {

using eng::Command;

constexpr float kStickDeadZone = 0.25f;
constexpr float kStickFocusMove = 0.5f;  // how far a stick goes before it moves the focus
constexpr SDL_Scancode kSteerKeys[4] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT,
                                        SDL_SCANCODE_D};

float PadSteer(const std::vector<eng::PadState>& pads) {
  float axis = 0.0f;
  for (const eng::PadState& pad : pads) {
    const int dpad = static_cast<int>(pad.dpadRight) - static_cast<int>(pad.dpadLeft);
    if (dpad != 0) return static_cast<float>(dpad);
    const float stick = pad.leftStick.x;
    if (std::abs(stick) > kStickDeadZone && std::abs(stick) > std::abs(axis)) axis = stick;
  }
  return std::clamp(axis, -1.0f, 1.0f);
}

// The focus move of the stick pushed furthest past half way, if one is.
std::optional<Command> StickFocusMove(const std::vector<eng::PadState>& pads) {
  eng::Vec2 furthest;
  for (const eng::PadState& pad : pads) {
    const eng::Vec2 s = pad.leftStick;
    if (std::max(std::abs(s.x), std::abs(s.y)) >
        std::max(std::abs(furthest.x), std::abs(furthest.y)))
      furthest = s;
  }
  if (std::max(std::abs(furthest.x), std::abs(furthest.y)) <= kStickFocusMove) return std::nullopt;
  if (std::abs(furthest.x) >= std::abs(furthest.y)) {
    return furthest.x > 0.0f ? Command::FocusRight : Command::FocusLeft;
  }
  return furthest.y > 0.0f ? Command::FocusDown : Command::FocusUp;
}

}  // namespace

void KeyTable::Take(const eng::ButtonEvent& button, eng::InputQueue& input) {
  if (button.device == eng::ButtonEvent::Device::Keyboard) {
    TakeKey(button, input);
  } else {
    TakePadButton(button, input);
  }
}

void KeyTable::TakeKey(const eng::ButtonEvent& key, eng::InputQueue& input) {
  for (int i = 0; i < 4; ++i) {
    if (kSteerKeys[i] == key.scancode) steerKeys_[i] = key.down;
  }
  if (!key.down) return;
  // Moving the focus again while a key is held walks a row of buttons.
  switch (key.code) {
    case SDLK_LEFT:
      input.PushCommand(Command::FocusLeft);
      break;
    case SDLK_RIGHT:
      input.PushCommand(Command::FocusRight);
      break;
    case SDLK_UP:
      input.PushCommand(Command::FocusUp);
      break;
    case SDLK_DOWN:
      input.PushCommand(Command::FocusDown);
      break;
    case SDLK_TAB:
      input.PushCommand(key.shift ? Command::FocusPrevious : Command::FocusNext);
      break;
    default:
      break;
  }
  if (key.repeat) return;
  switch (key.code) {
    case SDLK_ESCAPE:
      input.PushCommand(Command::Back);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      input.PushCommand(Command::Submit);
      break;
    case SDLK_p:
      input.PushCommand(Command::Pause);
      break;
    case SDLK_F11:
      input.PushCommand(Command::ToggleFullscreen);
      break;
    case SDLK_F12:
      input.PushCommand(Command::Screenshot);
      break;
    default:
      break;
  }
}

void KeyTable::TakePadButton(const eng::ButtonEvent& button, eng::InputQueue& input) {
  if (!button.down) return;
  switch (button.code) {
    case SDL_CONTROLLER_BUTTON_B:
      input.PushCommand(Command::Back);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      input.PushCommand(Command::Submit);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      input.PushCommand(Command::Pause);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      input.PushCommand(Command::FocusLeft);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      input.PushCommand(Command::FocusRight);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      input.PushCommand(Command::FocusUp);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      input.PushCommand(Command::FocusDown);
      break;
    default:
      break;
  }
}

void KeyTable::Steer(const std::vector<eng::PadState>& pads, eng::InputQueue& input) {
  const std::optional<Command> stick = StickFocusMove(pads);
  if (stick && !stickOut_) input.PushCommand(*stick);
  stickOut_ = stick.has_value();

  const int left = (steerKeys_[0] || steerKeys_[1]) ? 1 : 0;
  const int right = (steerKeys_[2] || steerKeys_[3]) ? 1 : 0;
  const float keyAxis = static_cast<float>(right - left);
  input.SetSteer({keyAxis != 0.0f ? keyAxis : PadSteer(pads)});
}

void PumpInput(eng::Display& display, KeyTable& keys, eng::InputQueue& input,
               eng::WindowState& window) {
  display.PumpEvents(input, window);
  for (const eng::ButtonEvent& button : display.Buttons()) keys.Take(button, input);
  keys.Steer(display.Pads(), input);
}

}  // namespace skyvolley
