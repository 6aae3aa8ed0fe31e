// A player on the keys lines the cannon up in the same gaps as one who drags: through the real
// content's steering path (the held axis drags the touch pad, speeding up from a tap) the key
// hand of the human models ends inside each gap of a six-block row, as a finger does, in about
// the time the climb gives between two rows, even across the whole row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/game_host.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "src/autoplay/human_model.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/player/camera_behaviour.h"
#include "src/player/touchpad.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Seconds a move may take: about what the climb gives from one row to the next (1.3 s).
constexpr float kMoveSeconds = 1.5f;
constexpr int kFingerId = 9;

enum class Hand { Keys, Finger };

class GapReach : public testing::TestWithParam<Hand> {
 protected:
  void SetUp() override {
    game_.emplace(skyvolley::GameHostConfig{
        .contentRoot = eng::test::SourceContentRoot(), .dataDir = dir_.Path() / "data", .seed = 3});
    ASSERT_TRUE(game_->LoadBootScene());
    for (int frame = 0; frame < 600 && Controller() == nullptr; ++frame) Frame();
    ASSERT_NE(Controller(), nullptr);
    Frame();
    Controller()->PlayButton();
    for (int frame = 0; frame < 10 && !Controller()->IsGameStarted(); ++frame) Frame();
    ASSERT_TRUE(Controller()->IsGameStarted());
  }

  // A frame of the run with the level's blocks cleared away first: the moves are measured in
  // open air, however long the test keeps the run going.
  void Frame() {
    eng::Scene& scene = game_->Engine().GetScene();
    for (eng::SceneObject* object : scene.Objects()) {
      if (object->CompareTag(Tovani::Tags::Block) && !object->IsDestroying())
        scene.Destroy(*object);
    }
    game_->RunFrame(kFrame, eng::FrameDraw::Skip);
  }
  Tovani::GameManager* Controller() { return Tovani::FindGameManager(game_->Engine().GetScene()); }
  eng::SceneObject& Cannon() { return *Controller()->Player.Get(); }
  eng::InputQueue& Input() { return *game_->Engine().FindService<eng::InputQueue>(); }
  template <class T>
  eng::SceneObject* With() {
    for (eng::SceneObject* object : game_->Engine().GetScene().Objects()) {
      if (object->ActiveInHierarchy() && object->GetComponent<T>() != nullptr) return object;
    }
    return nullptr;
  }

  // Heads for `target` with the hand for at most kMoveSeconds; where the cannon came to rest.
  float MoveTo(Hand hand, float target) {
    Tovani::KeyHand keys;
    eng::UiSystem& ui = *game_->Engine().FindService<eng::UiSystem>();
    const std::optional<eng::ScreenRect> pad = ui.ScreenRectOf(*With<Tovani::Touchpad>());
    EXPECT_TRUE(pad.has_value());
    const float sensitivity =
        With<Tovani::Touchpad>()->GetComponent<Tovani::Touchpad>()->Sensitivity();
    eng::Vec2 finger{pad->x + pad->w * 0.5f, pad->y + pad->h * 0.75f};
    if (hand == Hand::Finger) Input().Push({eng::PointerEvent::Type::Down, kFingerId, finger});
    for (float t = 0.0f; t < kMoveSeconds; t += kFrame) {
      const float error = target - Cannon().Position().x;
      if (hand == Hand::Keys) {
        Input().SetSteer({keys.Axis(game_->Engine().GetTime().time, error)});
      } else if (std::fabs(error) > Tovani::KeyHand::kThere) {
        // A finger sliding toward the gap at up to the drag's 6 units a second.
        const float speed = std::clamp(6.0f * error, -6.0f, 6.0f);
        finger.x += speed / sensitivity / ui.DragDeltaScale(game_->Engine());
        Input().Push({eng::PointerEvent::Type::Move, kFingerId, finger});
      }
      Frame();
    }
    Input().SetSteer({});
    if (hand == Hand::Finger) Input().Push({eng::PointerEvent::Type::Up, kFingerId, finger});
    Frame();
    Frame();
    return Cannon().Position().x;
  }

  eng::test::ScopedTempDir dir_;
  std::optional<skyvolley::GameHost> game_;
};

TEST_P(GapReach, TheCannonEndsInsideEachGapOfASixBlockRow) {
  const auto* camera = With<Tovani::CameraBehaviour>()->GetComponent<Tovani::CameraBehaviour>();
  const float left = camera->BoundsWidth().x;
  const float column = camera->WorldScreenWidth() / 6.0f;
  const float halfCannon = 0.5f * 0.75f;  // the picture is 1 unit wide, the cannon scaled 0.75
  const float room = column * 0.5f - halfCannon;
  ASSERT_GT(room, 0.15f * 2.0f * halfCannon) << "the content leaves the cannon room in a gap";
  // Across the whole row and back, then shorter and shorter moves.
  for (const int gap : {5, 0, 5, 1, 4, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "gap " << gap);
    const float centre = left + column * (static_cast<float>(gap) + 0.5f);
    EXPECT_NEAR(MoveTo(GetParam(), centre), centre, room);
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, GapReach, testing::Values(Hand::Keys, Hand::Finger),
                         [](const auto& p) { return p.param == Hand::Keys ? "Keys" : "Finger"; });

}  // namespace
