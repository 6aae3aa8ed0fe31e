#include "tests/app/windowed_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/commands.h"
#include "tests/support/inline_scene.h"

namespace skyvolley::test {

WindowedGame::WindowedGame(const eng::test::ScopedTempDir& dir, int width, int height) {
  EXPECT_TRUE(display_.Open({.headless = true, .width = width, .height = height}));
  host_.emplace(GameHostConfig{.contentRoot = eng::test::SourceContentRoot(),
                               .dataDir = dir.Path(),
                               .renderer = display_.Renderer()});
  host_->Engine().SetEventListener(
      [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>&) {
        events_.emplace_back(name);
      });
  screenshots_.emplace(dir.Path() / "screenshots");
  EXPECT_TRUE(host_->LoadBootScene());
  display_.PumpEvents(host_->Input(), window_);  // whatever the window announced on opening
  // The boot card holds the game scene back for 3 s.
  for (int i = 0; i < 400 && Controller() == nullptr; ++i) Frame();
  EXPECT_NE(Controller(), nullptr);
  Frame();  // the scene's first frame: its start-up hides what the menu does not show
}

bool WindowedGame::AppFrame() {
  PumpInput(display_, keys_, host_->Input(), window_);
  FollowWindow(*host_, window_);
  Frame();
  const bool stay = RunCommands(*host_, display_, *screenshots_);
  FollowWindow(*host_, window_);
  return stay;
}

bool WindowedGame::AppFrames(int count) {
  for (int i = 0; i < count; ++i) {
    if (!AppFrame()) return false;
  }
  return true;
}

void WindowedGame::Push(SDL_Event& event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void WindowedGame::Key(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
  e.type = SDL_KEYUP;
  Push(e);
}

void WindowedGame::PadButton(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = SDL_PRESSED;
  Push(e);
}

void WindowedGame::WindowEvent(SDL_WindowEventID event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(event);
  e.window.windowID = SDL_GetWindowID(display_.Window());
  Push(e);
}

void WindowedGame::Resize(int width, int height) {
  SDL_SetWindowSize(display_.Window(), width, height);
  display_.PumpEvents(host_->Input(), window_);
}

void WindowedGame::Tap(const char* name) {
  eng::SceneObject* object = Scene().Find(name);
  ASSERT_NE(object, nullptr) << name;
  const auto rect = host_->Ui().ScreenRectOf(*object);
  ASSERT_TRUE(rect) << name << " is not on screen";
  const eng::Vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
  host_->Input().Push({eng::PointerEvent::Type::Down, 0, centre});
  host_->Input().Push({eng::PointerEvent::Type::Up, 0, centre});
}

const Tovani::CameraBehaviour& WindowedGame::Camera() {
  return *Scene().Find("Main Camera")->GetComponent<Tovani::CameraBehaviour>();
}

int WindowedGame::Count(const std::string& event) const {
  return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

}  // namespace skyvolley::test
