// The game as the app wires it, on a real offscreen display: frames run the way the app's loop
// runs them (window events, what the window went through, the frame, the commands no panel took),
// and window-system events are pushed in as a player would cause them.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/key_table.h"
#include "app/screenshot_key.h"
#include "engine/platform/display.h"
#include "src/game/game_manager.h"
#include "src/player/camera_behaviour.h"
#include "tests/support/scoped_temp_dir.h"

namespace skyvolley::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class WindowedGame {
 public:
  // Opens the window and runs frames until the game scene is there.
  explicit WindowedGame(const eng::test::ScopedTempDir& dir, int width = 540, int height = 960);

  // One frame of the game alone (no window events, no commands).
  void Frame() { host_->RunFrame(kFrame, eng::FrameDraw::Skip); }
  // One frame as the app's loop runs it. False when the player asked to leave.
  bool AppFrame();
  // Runs AppFrames; false as soon as one asks to leave.
  bool AppFrames(int count);

  // Events as SDL delivers them, taken by the next AppFrame.
  void Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
  void PadButton(SDL_GameControllerButton button);
  void WindowEvent(SDL_WindowEventID event);
  // The window takes that size now (the resize event is taken at once).
  void Resize(int width, int height);
  // A press and release at the centre of the named object, in the frame after.
  void Tap(const char* name);

  GameHost& Host() { return *host_; }
  eng::Display& Display() { return display_; }
  eng::Scene& Scene() { return host_->Engine().GetScene(); }
  Tovani::GameManager* Controller() { return Tovani::FindGameManager(Scene()); }
  const Tovani::CameraBehaviour& Camera();
  // How many game events of that name were emitted so far.
  int Count(const std::string& event) const;

 private:
  void Push(SDL_Event& event);

  eng::Display display_;
  std::optional<GameHost> host_;  // goes before the display
  std::optional<ScreenshotKey> screenshots_;
  eng::WindowState window_;
  KeyTable keys_;
  std::vector<std::string> events_;
};

}  // namespace skyvolley::test
