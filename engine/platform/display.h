// Display: the window and the SDL renderer the game draws with, and the window system's events.
//
//   eng::Display display;
//   if (std::string error = display.Open({.headless = false}); !error.empty()) { ... exit 2 }
//   eng::Renderer renderer(display.Renderer());
//   ...
//   eng::WindowState window;
//   display.PumpEvents(engine input, window);   // once a frame, before RunFrame
//   engine.RunFrame(dt);
//   display.Present();
//
// Windowed: a resizable, HiDPI-aware window and an accelerated, vsynced renderer (software if no
// accelerated one can be made). Headless: SDL's offscreen video driver and a hidden window, so
// the same renderer draws and frames can be read back with no display at all.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/window_placement.h"

namespace eng {

struct DisplayOptions {
  bool headless = false;
  int width = 540;  // window size in screen coordinates (portrait by default)
  int height = 960;
  std::string title = "Skyvolley";
};

// What the window went through; quit, minimized and focused are states, resized is set when
// the last PumpEvents saw the size change.
struct WindowState {
  bool quit = false;
  bool minimized = false;
  bool focused = true;
  bool resized = false;
  bool anyEvent = false;  // the last pump took at least one event (a redraw may be due)
};

class Display {
 public:
  Display() = default;
  // Opens at once; check IsOpen() and Error().
  explicit Display(const DisplayOptions& options);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  // Opens the window and renderer. Returns "" on success, else what went wrong, e.g.
  // "no display found (...); run with --headless".
  std::string Open(const DisplayOptions& options);
  bool IsOpen() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  bool Headless() const { return headless_; }

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }

  // Switches between a window and desktop-sized full screen.
  void ToggleFullscreen();
  // The usable areas of the displays, the primary first (empty when headless).
  std::vector<ScreenArea> UsableDisplays() const;
  // Sizes, places and shows the window (a window run opens hidden until then); sets the
  // minimum size. Nothing when headless.
  void Place(const WindowPlacement& placement);
  // The window as it should be stored: its size and position when last windowed, and whether it
  // is full screen now.
  StoredWindow Current() const;
  // Gives the window an icon drawn from an SVG (or PNG) file; false (logged) when it cannot.
  bool SetIcon(const std::string& file);
  // Shows the drawn frame. A window's first present also starts the game controllers.
  void Present();

  // Drains the window system's events into the input queue and the window state:
  //   left mouse button and motion   PointerEvent id 0, in renderer output pixels (HiDPI)
  //   touch fingers                  PointerEvent id 1 + finger index, in output pixels
  //   arrows, A/D, gamepad left stick or d-pad   the steer axis
  //   Escape, gamepad B              Command::Back
  //   Enter, Space, gamepad A        Command::Submit
  //   P, gamepad Start               Command::Pause
  //   F11                            Command::ToggleFullscreen (the app calls ToggleFullscreen)
  //   F12                            Command::Screenshot
  // Game controllers are opened as they are attached.
  void PumpEvents(InputQueue& input, WindowState& window);

 private:
  void Close();
  Vec2 ToOutputPixels(float windowX, float windowY) const;
  // The slot of a touching finger; a new finger takes the lowest free slot.
  int FingerSlot(SDL_FingerID finger);
  float ControllerSteer() const;
  void SetSteerKey(SDL_Scancode key, bool down);

  bool Fullscreen() const;
  void RememberWindowed();

  SDL_Window* window_ = nullptr;
  StoredWindow windowed_;  // the last size and position outside full screen
  SDL_Renderer* renderer_ = nullptr;
  bool headless_ = false;
  std::uint32_t subsystems_ = 0;  // what this display started, to stop again
  bool controllersTried_ = false;
  std::string error_;
  std::vector<SDL_GameController*> controllers_;
  std::vector<std::optional<SDL_FingerID>> fingerSlots_;
  // Steering keys held: left arrow, A, right arrow, D (kept from events, so the axis follows
  // exactly what the queue delivered).
  bool steerKeys_[4] = {false, false, false, false};
};

}  // namespace eng
