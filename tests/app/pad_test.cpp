// A whole game by a pad alone, through SDL's virtual joystick: the display opens it as a game
// controller, its buttons and stick come in as a real pad's would, and the key table gives them
// their meaning.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/app/windowed_game.h"

namespace skyvolley {
namespace {

using test::WindowedGame;

class VirtualPad {
 public:
  VirtualPad() {
    // The offscreen window never has the focus, and SDL drops a pad's input while the app is in
    // the background unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    index_ = index;
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Held for one frame, then let go in the next.
  void Press(WindowedGame& game, SDL_GameControllerButton button) {
    Hold(button, true);
    ASSERT_TRUE(game.AppFrame());
    Hold(button, false);
    ASSERT_TRUE(game.AppFrame());
  }
  void Hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Stick(float x, float y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX,
                               static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY,
                               static_cast<Sint16>(y * 32767));
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

std::string Focused(WindowedGame& game) {
  const eng::Button* b = game.Host().Ui().FocusedButton();
  return b != nullptr ? b->Object().Name() : "";
}

TEST(Pad, AVirtualPadPlaysTheMenuTheStoreARunAndThePauseAlone) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  VirtualPad pad;
  ASSERT_TRUE(game.AppFrames(2));
  ASSERT_EQ(game.Display().Pads().size(), 1u) << "the display opened the attached pad";

  // The d-pad shows the ring on Play, then moves it: down to the row below, left to the store.
  pad.Press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(game), "PlayButton");
  pad.Press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(game), "MoreAppsButton");
  pad.Press(game, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Focused(game), "StoreButton");
  pad.Press(game, SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(game.AppFrames(30));
  ASSERT_TRUE(game.Scene().Find("Store")->ActiveInHierarchy());
  const std::string inStore = Focused(game);
  EXPECT_FALSE(inStore.empty());
  // The stick moves the ring once per push past half way.
  pad.Stick(0.0f, 1.0f);
  ASSERT_TRUE(game.AppFrames(5));
  const std::string pushed = Focused(game);
  EXPECT_NE(pushed, inStore);
  pad.Stick(0.0f, 0.0f);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_EQ(Focused(game), pushed) << "one move per push";
  pad.Press(game, SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_FALSE(game.Scene().Find("Store")->ActiveInHierarchy());
  EXPECT_EQ(Focused(game), "PlayButton");

  pad.Press(game, SDL_CONTROLLER_BUTTON_A);  // Play
  ASSERT_TRUE(game.AppFrames(40));
  ASSERT_TRUE(game.Controller()->IsGameStarted());
  const float startX = game.Scene().Find("Cannon")->Position().x;
  pad.Stick(-1.0f, 0.0f);
  ASSERT_TRUE(game.AppFrames(20));
  pad.Stick(0.0f, 0.0f);
  ASSERT_TRUE(game.AppFrame());
  EXPECT_LT(game.Scene().Find("Cannon")->Position().x, startX - 0.5f) << "the stick steers";

  pad.Press(game, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game.Host().Engine().Paused());
  EXPECT_EQ(Focused(game), "ResumeButton");
  pad.Press(game, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game.Host().Engine().Paused());

  game.Controller()->EndGame();
  ASSERT_TRUE(game.AppFrames(60));
  pad.Press(game, SDL_CONTROLLER_BUTTON_DPAD_UP);  // the ring is on a game-over panel
  for (int i = 0; i < 20 && Focused(game) != "ReplayButton"; ++i) {
    pad.Press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  }
  ASSERT_EQ(Focused(game), "ReplayButton");
  pad.Press(game, SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_FALSE(game.Controller()->IsGameFinished()) << "a new game";
  ASSERT_TRUE(game.AppFrames(2));
  pad.Hold(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_FALSE(game.AppFrame()) << "Back in the menu leaves";
}

}  // namespace
}  // namespace skyvolley
