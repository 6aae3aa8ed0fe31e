// Platform services: opening an address, vibration, the package identifier, the screen size.
//
// The app registers one as a service, and game code asks for it there, so tests can register a
// recorder (a subclass) instead:
//
//   eng::Platform platform(display.Renderer());
//   engine.SetService<eng::Platform>(&platform);
//   engine.GetService<eng::Platform>().OpenURL("https://example.org/");
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/play_field.h"

struct SDL_Renderer;

namespace eng {

// True for an address the game may hand to the system: http://, https:// or market:// followed
// by at least one character, with no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

class Platform {
 public:
  // `renderer` (not owned, may be null) gives the screen size.
  explicit Platform(SDL_Renderer* renderer = nullptr);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform();

  // Opens the address with the system's handler (SDL_OpenURL, never a shell). Other schemes are
  // refused and logged. True when the system took it.
  virtual bool OpenURL(std::string_view url);
  // Vibrates for that long: a game controller's rumble or a haptic device when one is present,
  // else nothing (logged once).
  virtual void Vibrate(int milliseconds);
  // The application's package identifier (set at build time, "com.tovani.skyvolley").
  virtual std::string PackageIdentifier() const;
  // The screen the game measures its view with, in pixels: the play field's size when one is
  // set, else the renderer's output when there is one, else the primary display's, else 0.
  virtual Vec2 ScreenSize() const;
  // Where that screen lies in the window (at the top left when no field is set).
  PlayField Field() const;
  // The play field from now on (the app sets the renderer's each frame).
  void SetField(const PlayField& field);
  // A field of that size at the window's top left.
  void SetScreenSize(Vec2 pixels) { SetField({{}, pixels}); }
  // A headless run (tests, tools, scripted runs) hands nothing to the desktop: an openable
  // address is logged and taken as opened, without starting a browser.
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  SDL_Renderer* renderer_;
  Vec2 screenSize_;
  Vec2 fieldOrigin_;
  bool hapticStarted_ = false;
  void* haptic_ = nullptr;  // the SDL_Haptic in use, kept open while it may be playing
  bool reportedNoDevice_ = false;
  bool headless_ = false;
};

}  // namespace eng
