// The climbing camera: the view it measures at creation and the climb of view and cannon while
// the run goes on.
#include <gtest/gtest.h>

#include <string>

#include "src/game/game_manager.h"
#include "src/player/camera_behaviour.h"
#include "tests/player/player_test_support.h"

namespace player_test {
namespace {

// Builds the smallest scene in which the camera can climb. The text is cut around the camera's x,
// which std::to_string fills in, so 1.0 becomes 1.000000. "_player" and "_gameManager" refer to
// other objects by name, so renaming one of those means changing both places.
std::string CameraScene(float x) {
  return R"({"objects": [
    {"name": "GameManager", "tag": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Main Camera", "position": [)" +
         std::to_string(x) + R"(, 0, -10],
     "components": [
       {"type": "Camera", "orthographicSize": 5},
       {"type": "CameraBehaviour", "_player": "Cannon", "_gameManager": "GameManager"}]},
    {"name": "Cannon", "position": [0, -3.5]}]})";
}

TEST(CameraBehaviour, MeasuresTheViewOnceFromTheOrthographicSizeAndTheScreen) {
  struct Case {
    float cameraX;
    eng::Vec2 screen;
    float width, left, right;
  };
  // An orthographic size of 5 is half the view height, so the view is 10 units high and 10 * 1080
  // / 1920 = 5.625 wide. The edges lie half of that, 2.8125, either side of the camera's x, so a
  // camera at 1 has them at -1.8125 and 3.8125.
  for (const Case& c : {Case{0.0f, {1080, 1920}, 5.625f, -2.8125f, 2.8125f},
                        Case{1.0f, {1080, 1920}, 5.625f, -1.8125f, 3.8125f},
                        Case{0.0f, {1200, 1600}, 7.5f, -3.75f, 3.75f}}) {
    SCOPED_TRACE(c.cameraX);
    World w;
    // The screen has to be set before Load, because the view is measured when the scene is
    // created.
    w.platform.screen = c.screen;
    w.Load(CameraScene(c.cameraX));
    const auto& camera = *w.Get("Main Camera").GetComponent<Tovani::CameraBehaviour>();
    EXPECT_FLOAT_EQ(camera.WorldScreenHeight(), 10.0f);
    EXPECT_FLOAT_EQ(camera.WorldScreenWidth(), c.width);
    EXPECT_FLOAT_EQ(camera.BoundsWidth().x, c.left);
    EXPECT_FLOAT_EQ(camera.BoundsWidth().y, c.right);
    EXPECT_EQ(w.engine.GetTime().targetFrameRate, 60);

    w.platform.screen = {100, 100};  // a later change of screen is not followed
    w.PressPlay();
    w.Frames(10);
    EXPECT_FLOAT_EQ(camera.WorldScreenWidth(), c.width);
  }
}

TEST(CameraBehaviour, ClimbsWithTheCannonAtTheSameSpeedWhateverTheFrameRate) {
  struct Case {
    int fps;
    float perFrame;
  };
  for (const Case& c : {Case{60, 2.5f / 60.0f}, Case{30, 2.5f / 30.0f}}) {
    SCOPED_TRACE(c.fps);
    World w;
    w.Load(CameraScene(0.0f));
    const float frame = 1.0f / static_cast<float>(c.fps);
    eng::SceneObject& camera = w.Get("Main Camera");
    eng::SceneObject& cannon = w.Get("Cannon");
    w.Frames(10, frame);
    EXPECT_EQ(camera.Position().y, 0.0f) << "no climb before Play";
    EXPECT_EQ(cannon.Position().y, -3.5f);

    w.PressPlay();
    w.Frames(1, frame);  // the run starts in this frame
    // The starting heights are read after the frame that starts the run, so whatever that frame
    // moved stays out of the distances below.
    const float cameraStart = camera.Position().y;
    const float cannonStart = cannon.Position().y;
    w.Frames(1, frame);
    EXPECT_NEAR(camera.Position().y - cameraStart, c.perFrame, 1e-5f);
    EXPECT_NEAR(cannon.Position().y - cannonStart, c.perFrame, 1e-5f);
    // One frame is already measured, so fps - 1 more complete the second: 59 at 60 fps. The
    // tolerance is wider here because rounding adds up over the frames.
    w.Frames(c.fps - 1, frame);
    EXPECT_NEAR(camera.Position().y - cameraStart, 2.5f, 1e-4f) << "one second";
    EXPECT_NEAR(cannon.Position().y - cannonStart, 2.5f, 1e-4f);

    // Nothing in this scene can stop the cannon, so the run is ended by hand.
    Tovani::FindGameManager(w.GetScene())->EndGame();
    const float stopped = camera.Position().y;
    w.Frames(10, frame);
    EXPECT_EQ(camera.Position().y, stopped) << "no climb after the end";
  }
}

}  // namespace
}  // namespace player_test
