// The game's keys and pad buttons: what each one asks for.
//
//   key                 pad                      asks for
//   Left / Right, A / D left stick, d-pad        steering (held), and the focus left / right
//   Up / Down           left stick, d-pad        the focus up / down
//   Tab, Shift+Tab                               the focus to the next / previous button
//   Enter, Space        A                        Command::Submit
//   Escape              B                        Command::Back
//   P                   Start                    Command::Pause
//   F11                                          Command::ToggleFullscreen
//   F12                                          Command::Screenshot
//
// Steering follows the keys held (from the events, so the axis follows exactly what the queue
// delivered), else the first pad with a d-pad side held, else the stick pushed furthest past the
// dead zone. A held key's auto-repeat moves the focus again; it asks for no other command.
#pragma once

#include <vector>

#include "engine/core/input.h"
#include "engine/platform/display.h"

namespace skyvolley {

class KeyTable {
 public:
  // Carries out one key or pad button event: a command queued, a steering key held or let go.
  void Take(const eng::ButtonEvent& button, eng::InputQueue& input);
  // Sets the steering axis from the keys held and the pads as they are held now, and turns a
  // stick pushed past half way into one focus move (again only once it came back).
  void Steer(const std::vector<eng::PadState>& pads, eng::InputQueue& input);

 private:
  void TakeKey(const eng::ButtonEvent& key, eng::InputQueue& input);
  static void TakePadButton(const eng::ButtonEvent& button, eng::InputQueue& input);

  // Steering keys held: left arrow, A, right arrow, D.
  bool steerKeys_[4] = {false, false, false, false};
  bool stickOut_ = false;  // a stick is out past half way: it moved the focus already
};

// Once a frame, before the frame runs: the window's events, then what its keys and pads ask for.
void PumpInput(eng::Display& display, KeyTable& keys, eng::InputQueue& input,
               eng::WindowState& window);

}  // namespace skyvolley
