// Display: the window and the SDL renderer the game draws with, and the window system's events.
//
//   eng::Display display;
//   if (eng::Result<> opened = display.Open({.headless = false}); !opened) { ... exit 2 }
//   eng::Renderer renderer(display.Renderer());
//   ...
//   eng::WindowState window;
//   display.PumpEvents(engine input, window);   // once a frame, before RunFrame
//   for (const eng::ButtonEvent& b : display.Buttons()) ...   // the app gives keys a meaning
//   engine.RunFrame(dt);
//   display.Present();
//
// Windowed: a resizable, HiDPI-aware window and an accelerated, vsynced renderer (software if no
// accelerated one can be made). Headless: SDL's offscreen video driver and a hidden window, so
// the same renderer draws and frames can be read back with no display at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/reference_screen.h"
#include "engine/core/result.h"
#include "engine/platform/window_placement.h"

// SDL's types by name only: who includes the display does not include SDL.
struct SDL_Renderer;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's name for it

namespace eng {

struct DisplayOptions {
  bool headless = false;
  int width = kReferencePortraitWidth;  // window size in screen coordinates (portrait by default)
  int height = kReferencePortraitHeight;
  std::string title = {};  // the window's title: the app names itself
  // The name of the program's desktop entry, given to the window system as the window's class
  // (X11 WM_CLASS, the Wayland app id) so docks match the window to the entry. Empty: SDL's own
  // choice, the program's file name. A class set in SDL's environment variables wins.
  std::string appId{};
};

// A key or a pad button that went down or up in the last PumpEvents. The display gives it no
// meaning: the app's key table does.
struct ButtonEvent {
  enum class Device { Keyboard, Pad };
  Device device = Device::Keyboard;
  int code = 0;      // Keyboard: the SDL_Keycode (what the key says); Pad: SDL_GameControllerButton
  int scancode = 0;  // Keyboard: the SDL_Scancode (where the key sits on the board)
  bool down = true;  // pressed, else released
  bool repeat = false;  // a held key's auto-repeat
  bool shift = false;   // a Shift key was held
};

// An attached pad as it is held now.
struct PadState {
  Vec2 leftStick;  // -1 .. 1 each way; x to the right, y down
  bool dpadLeft = false;
  bool dpadRight = false;
  bool dpadUp = false;
  bool dpadDown = false;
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
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  // Opens the window and renderer, or says what went wrong, e.g.
  // "no display found (...); run with --headless".
  Result<> Open(const DisplayOptions& options);
  bool IsOpen() const { return renderer_ != nullptr; }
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
  // Gives the window an icon drawn from an SVG (or PNG) file, or says why it cannot.
  Result<> SetIcon(const std::string& file);
  // Shows the drawn frame. A window's first present also starts the game controllers.
  void Present();

  // Drains the window system's events into the input queue, the window state and Buttons():
  //   left mouse button and motion   PointerEvent id 0, in renderer output pixels (HiDPI)
  //   touch fingers                  PointerEvent id 1 + finger index, in output pixels
  //   keys and pad buttons           Buttons(), in the order they came
  // Game controllers are opened as they are attached.
  void PumpEvents(InputQueue& input, WindowState& window);
  // The keys and pad buttons of the last PumpEvents.
  const std::vector<ButtonEvent>& Buttons() const { return buttons_; }
  // Every attached pad, read now.
  std::vector<PadState> Pads() const;

 private:
  void Close();
  Vec2 ToOutputPixels(float windowX, float windowY) const;
  // The slot of a touching finger; a new finger takes the lowest free slot.
  int FingerSlot(std::int64_t finger);  // an SDL_FingerID
  void TakeWindowEvent(const SDL_WindowEvent& e, WindowState& window);
  void TakePointerEvent(const SDL_Event& e, InputQueue& input);
  // A pad attached or removed.
  void TakeControllerEvent(const SDL_Event& e);

  bool Fullscreen() const;
  void RememberWindowed();

  SDL_Window* window_ = nullptr;
  StoredWindow windowed_;  // the last size and position outside full screen
  SDL_Renderer* renderer_ = nullptr;
  bool headless_ = false;
  std::uint32_t subsystems_ = 0;  // what this display started, to stop again
  bool controllersTried_ = false;
  std::vector<_SDL_GameController*> controllers_;
  std::vector<std::optional<std::int64_t>> fingerSlots_;  // SDL_FingerIDs
  std::vector<ButtonEvent> buttons_;
};

}  // namespace eng
