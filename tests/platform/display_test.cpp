// The headless display, and how window-system events become the engine's input.
#include "engine/platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace eng::test {
namespace {

class HeadlessDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Open({.headless = true, .width = 300, .height = 500, .title = "t"}));
    Pump();  // whatever the window announced on opening
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  std::vector<PointerEvent> Pump() {
    display.PumpEvents(input, window);
    return input.TakePointerEvents();
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    Push(e);
  }

  Display display;
  InputQueue input;
  WindowState window;
};

TEST_F(HeadlessDisplay, OpensARendererOfTheAskedSize) {
  ASSERT_NE(display.Renderer(), nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(display.Renderer(), &w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 500);
  Platform platform(display.Renderer());
  EXPECT_EQ(platform.ScreenSize(), (Vec2{300, 500}));
  platform.SetScreenSize({600, 1000});
  EXPECT_EQ(platform.ScreenSize(), (Vec2{600, 1000}));
}

TEST_F(HeadlessDisplay, MouseAndFingersBecomePointerEvents) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 40;
  Push(down);
  SDL_Event right = down;
  right.button.button = SDL_BUTTON_RIGHT;
  Push(right);
  SDL_Event touchAsMouse = down;
  touchAsMouse.button.which = SDL_TOUCH_MOUSEID;
  Push(touchAsMouse);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  SDL_Event second = finger;
  second.tfinger.fingerId = 91;
  Push(second);
  finger.type = SDL_FINGERUP;
  Push(finger);
  SDL_Event third = finger;  // takes the slot the first finger freed
  third.type = SDL_FINGERDOWN;
  third.tfinger.fingerId = 5;
  third.tfinger.x = 1.0f;
  Push(third);

  const std::vector<PointerEvent> events = Pump();
  ASSERT_EQ(events.size(), 5u);
  using T = PointerEvent::Type;
  EXPECT_EQ(events[0].type, T::Down);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[0].position, (Vec2{30, 40}));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[1].position, (Vec2{150, 125}));
  EXPECT_EQ(events[2].pointerId, 2);
  EXPECT_EQ(events[3].type, T::Up);
  EXPECT_EQ(events[3].pointerId, 1);
  EXPECT_EQ(events[4].pointerId, 1);
  EXPECT_EQ(events[4].position, (Vec2{300, 125}));
}

TEST_F(HeadlessDisplay, KeysAndPadButtonsAreReportedInOrderWithNoMeaningGiven) {
  Key(SDL_SCANCODE_LEFT, true);
  SDL_Event shifted{};
  shifted.type = SDL_KEYDOWN;
  shifted.key.keysym.scancode = SDL_SCANCODE_TAB;
  shifted.key.keysym.sym = SDLK_TAB;
  shifted.key.keysym.mod = KMOD_LSHIFT;
  shifted.key.repeat = 1;
  Push(shifted);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  Push(pad);
  Key(SDL_SCANCODE_LEFT, false);
  Pump();
  using D = ButtonEvent::Device;
  const std::vector<ButtonEvent>& b = display.Buttons();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].device, D::Keyboard);
  EXPECT_EQ(b[0].code, SDLK_LEFT);
  EXPECT_EQ(b[0].scancode, SDL_SCANCODE_LEFT);
  EXPECT_TRUE(b[0].down);
  EXPECT_FALSE(b[0].shift);
  EXPECT_EQ(b[1].code, SDLK_TAB);
  EXPECT_TRUE(b[1].shift);
  EXPECT_TRUE(b[1].repeat);
  EXPECT_EQ(b[2].device, D::Pad);
  EXPECT_EQ(b[2].code, SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(b[3].code, SDLK_LEFT);
  EXPECT_FALSE(b[3].down);
  // The display steers nothing and queues no command: the app's key table does.
  EXPECT_EQ(input.Steer().axis, 0.0f);
  EXPECT_TRUE(input.TakeCommands().empty());
  Pump();
  EXPECT_TRUE(display.Buttons().empty()) << "each pump reports its own";
}

TEST_F(HeadlessDisplay, WindowEventsSetTheWindowState) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(e);
  Pump();
  EXPECT_TRUE(window.resized);
  EXPECT_FALSE(window.focused);
  EXPECT_TRUE(window.minimized);
  EXPECT_FALSE(window.quit);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Pump();
  EXPECT_FALSE(window.resized);
  EXPECT_FALSE(window.minimized);
  EXPECT_TRUE(window.quit);
}

TEST_F(HeadlessDisplay, TheIconIsDrawnFromTheGamesSvgAndAnUnreadableOneIsNamed) {
  const std::string icon = std::string(SKYVOLLEY_SOURCE_DIR) + "/content/art/app_icon.svg";
  const Result<> set = display.SetIcon(icon);
  EXPECT_TRUE(set) << set.Error().Message();
  const std::string missing = std::string(SKYVOLLEY_SOURCE_DIR) + "/no-such-icon.svg";
  const Result<> unset = display.SetIcon(missing);
  ASSERT_FALSE(unset);
  EXPECT_NE(unset.Error().Message().find("no window icon from " + missing), std::string::npos)
      << unset.Error().Message();
}

TEST(DisplayOpen, NoDisplayIsAClearErrorThatPointsToHeadless) {
  // A video driver that cannot exist stands for a machine with no display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Display display;
  const Result<> opened = display.Open({.headless = false});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(display.IsOpen());
  ASSERT_FALSE(opened);
  const std::string error = opened.Error().Message();
  EXPECT_NE(error.find("no display found ("), std::string::npos) << error;
  EXPECT_NE(error.find("); run with --headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::test
