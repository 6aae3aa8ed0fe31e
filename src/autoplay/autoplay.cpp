#include "src/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "src/autoplay/autoplay_steering.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/level/block.h"
#include "src/player/camera_behaviour.h"
#include "src/player/player_behaviour.h"
#include "src/player/touchpad.h"

namespace Tovani {
namespace {

// A finger of its own, apart from the mouse (0) and the keyboard's steering pointer.
constexpr int kFingerId = 7;
// Seconds the menu is left to settle before the first tap, and between taps.
constexpr double kTapDelay = 0.5;
constexpr double kTapRetry = 1.0;
// Past this, Play is pressed on the controller directly (the error logged): the run must end.
constexpr double kGiveUpTapping = 10.0;
// Cannon speed per world unit to the target, and its limits (world units per second).
constexpr float kGain = 6.0f;
constexpr float kCruiseSpeed = 6.0f;
constexpr float kCrashSpeed = 10.0f;
// Close enough: the finger rests.
constexpr float kOnTarget = 0.02f;
// Pixels kept from the pad's sides before the finger lifts and grips again at the centre.
constexpr float kEdgeMargin = 12.0f;
// Balls of a volley counted on one target: a volley's muzzles spread wider than one block.
constexpr float kBallsOnTarget = 2.0f;
// Seconds the wanderer heads for one place before it picks the next.
constexpr float kShortestWander = 0.4f;
constexpr float kLongestWander = 1.6f;
// The dragger's opening: seconds its finger never rests, and the bounds of its seeded swing
// from side to side about its aim (world units either way, seconds for a swing there and back).
constexpr double kRestlessSeconds = 8.0;
constexpr float kSmallestSwing = 0.08f;
constexpr float kLargestSwing = 0.16f;
constexpr float kQuickestSwing = 0.5f;
constexpr float kSlowestSwing = 0.9f;
constexpr float kTwoPi = 6.2831853f;
// A row ahead this much higher than the last one seen is a new row.
constexpr float kRowStep = 0.5f;

spdlog::logger& Log() {
  return eng::log::Get("autoplay");
}

template <class T>
eng::SceneObject* FirstActiveWith(const eng::Scene& scene) {
  for (eng::SceneObject* object : scene.Objects()) {
    if (object->ActiveInHierarchy() && object->GetComponent<T>() != nullptr) return object;
  }
  return nullptr;
}

eng::SceneObject* PlayButtonOf(const eng::Scene& scene) {
  for (eng::SceneObject* object : scene.Objects()) {
    const auto* button = object->GetComponent<eng::Button>();
    if (button == nullptr || !button->AcceptsTaps()) continue;
    for (const eng::ButtonBinding& binding : button->OnClick()) {
      if (binding.method == "PlayButton") return object;
    }
  }
  return nullptr;
}

// World size of what an object's sprite shows.
eng::Vec2 ShownSize(const eng::SceneObject& object) {
  const auto* display = object.GetComponent<eng::SpriteDisplay>();
  if (display == nullptr) return {};
  const eng::Vec3 scale = object.LossyScale();
  return {display->Bounds().x * std::fabs(scale.x), display->Bounds().y * std::fabs(scale.y)};
}

// A block of the lowest row still above the cannon's bottom (null without one).
const BlockView* NearestRowBlock(const LevelView& level) {
  const float bottom = level.cannon.center.y - level.cannon.halfSize.y;
  const BlockView* nearest = nullptr;
  for (const BlockView& block : level.blocks) {
    if (block.center.y + block.size * 0.5f <= bottom) continue;
    if (nearest == nullptr || block.center.y < nearest->center.y) nearest = &block;
  }
  return nearest;
}

}  // namespace

Autoplay::Autoplay(std::uint64_t seed, BotStrategy strategy)
    : strategy_(strategy),
      random_(seed),
      playSeconds_(random_.Range(kShortestPlay, kLongestPlay)),
      eye_(seed) {
  if (strategy_ == BotStrategy::Dragger) {
    swingWidth_ = eye_.Draw(kSmallestSwing, kLargestSwing);
    swingPeriod_ = eye_.Draw(kQuickestSwing, kSlowestSwing);
  }
}

void Autoplay::BeginFrame(eng::Engine& engine) {
  const double now = engine.GetTime().time;
  GameManager* game = FindGameManager(engine.GetScene());
  if (game == nullptr) {
    sceneSeenAt_ = -1.0;
    finger_.reset();
    return;
  }
  if (sceneSeenAt_ < 0.0) sceneSeenAt_ = now;

  if (game->IsGameFinished()) {
    if (phase_ != Phase::Ended) {
      phase_ = Phase::Ended;
      runEndedAt_ = now;
      if (auto* input = engine.FindService<eng::InputQueue>()) {
        Lift(*input);
        if (keysDown_) input->SetSteer({});
        keysDown_ = false;
      }
      Log().info("the run ended after {:.1f} s with a score of {}", now - runStartedAt_,
                 game->CurrentScore());
    }
    finished_ = now - runEndedAt_ >= kSettleSeconds;
    return;
  }
  if (!game->IsGameStarted()) {
    PressPlay(engine, *game);
    return;
  }
  if (phase_ == Phase::Menu) {
    phase_ = Phase::Playing;
    runStartedAt_ = now;
    if (strategy_ == BotStrategy::Crash) {
      Log().info("playing for {:.1f} s of game time, then steering into a block", playSeconds_);
    } else {
      Log().info("playing {} until the run ends", BotStrategyName(strategy_));
    }
  }
  if (strategy_ == BotStrategy::Idle) return;
  if (strategy_ == BotStrategy::Crash && phase_ == Phase::Playing &&
      now - runStartedAt_ >= playSeconds_) {
    phase_ = Phase::Crashing;
    Log().info("steering into the nearest block");
  }
  Steer(engine, *game);
}

void Autoplay::PressPlay(eng::Engine& engine, GameManager& game) {
  const double now = engine.GetTime().time;
  if (now - sceneSeenAt_ < kTapDelay || (lastTapAt_ >= 0.0 && now - lastTapAt_ < kTapRetry)) {
    return;
  }
  if (now - sceneSeenAt_ > kGiveUpTapping) {
    Log().error("no Play button took a tap in {} s; pressing Play on the controller",
                kGiveUpTapping);
    game.PlayButton();
    return;
  }
  lastTapAt_ = now;
  auto* input = engine.FindService<eng::InputQueue>();
  auto* ui = engine.FindService<eng::UiSystem>();
  eng::SceneObject* button = PlayButtonOf(engine.GetScene());
  if (input == nullptr || ui == nullptr || button == nullptr) return;
  ui->TapCentre(*button, *input, kFingerId);
}

void Autoplay::Steer(eng::Engine& engine, GameManager& game) {
  const eng::SceneObject* cannon = game.Player.Get();
  if (!camera_ || !camera_->ActiveInHierarchy()) {
    camera_ = eng::Ref<eng::SceneObject>(FirstActiveWith<CameraBehaviour>(engine.GetScene()));
  }
  if (cannon == nullptr || !camera_) return;
  const auto* camera = camera_->GetComponent<CameraBehaviour>();
  if (camera == nullptr) return;
  const eng::Vec2 bounds = camera->BoundsWidth();

  blocks_.clear();
  powerUps_.clear();
  engine.GetScene().Objects(objects_);
  for (eng::SceneObject* object : objects_) {
    if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
    if (object->CompareTag(Tags::Block)) {
      if (const auto* block = object->GetComponent<Block>()) {
        blocks_.push_back({object->Position().xy(), ShownSize(*object).x, block->Hp()});
      }
    } else if (object->CompareTag(Tags::PowerUp) && object->Position().y > cannon->Position().y) {
      // Only the pickups still ahead: the missed ones stay in the scene below the view.
      powerUps_.push_back(object->Position().xy());
    }
  }
  const bool crashing = phase_ == Phase::Crashing;
  LevelView level;
  level.cannon = {cannon->Position().xy(), ShownSize(*cannon) * 0.5f};
  level.left = bounds.x;
  level.right = bounds.y;
  level.blocks = blocks_;
  level.powerUps = powerUps_;
  level.climbSpeed = MeasureClimb(engine, cannon->Position().y, camera->MovementSpeed());
  level.sideSpeed = crashing ? kCrashSpeed : kCruiseSpeed;
  streams_.clear();
  if (const auto* player = cannon->GetComponent<PlayerBehaviour>()) {
    const float volleysPerSecond = player->ShootingSpeed() / PlayerBehaviour::kVolleyPeriod;
    const float power = static_cast<float>(player->ShootingPower());
    level.damagePerSecond = kBallsOnTarget * power * volleysPerSecond;
    // It knows where its balls fly.
    for (const eng::Ref<eng::SceneObject>& muzzle : player->StraightMuzzles()) {
      if (muzzle) streams_.push_back(muzzle->Position().x - cannon->Position().x);
    }
    level.streams = streams_;
    level.damagePerStream = power * volleysPerSecond;
    level.lookAhead = true;
  }
  // People keep clear of a gap's sides by about their aim's spread.
  if (IsHumanModel(strategy_)) level.sideMargin = HumanEye::kAimSpread;
  const float target = TargetX(level, engine.GetTime().time);
  const float error = target - cannon->Position().x;
  if (strategy_ == BotStrategy::Keys) {
    PressKeys(engine, error);
    return;
  }
  if (std::fabs(error) < kOnTarget) return;
  const float limit = crashing ? kCrashSpeed : kCruiseSpeed;
  const float speed = std::clamp(kGain * error, -limit, limit);
  Drag(engine, speed);
}

float Autoplay::TargetX(const LevelView& level, double now) {
  const float x = level.cannon.center.x;
  switch (strategy_) {
    case BotStrategy::Crash:
      return ChooseTargetX(level,
                           phase_ == Phase::Crashing ? SteerGoal::Crash : SteerGoal::Survive);
    case BotStrategy::Skilled:
      return ChooseTargetX(level, SteerGoal::Survive);
    case BotStrategy::Wander:
      if (now >= wanderUntil_) {
        const float half = level.cannon.halfSize.x;
        wanderTarget_ = random_.Range(level.left + half, level.right - half);
        wanderUntil_ = now + random_.Range(kShortestWander, kLongestWander);
      }
      return wanderTarget_;
    case BotStrategy::Greedy: {
      // The lowest power-up still ahead of the cannon's nose.
      const float nose = level.cannon.center.y + level.cannon.halfSize.y;
      const eng::Vec2* chase = nullptr;
      for (const eng::Vec2& p : level.powerUps) {
        if (p.y > nose && (chase == nullptr || p.y < chase->y)) chase = &p;
      }
      return chase == nullptr ? x : chase->x;
    }
    case BotStrategy::Human:
    case BotStrategy::Dragger:
    case BotStrategy::Keys:
      return HumanTargetX(level, now);
    case BotStrategy::Idle:
      break;
  }
  return x;
}

float Autoplay::HumanTargetX(const LevelView& level, double now) {
  const float x = level.cannon.center.x;
  const BlockView* row = NearestRowBlock(level);
  if (row != nullptr && row->center.y > rowAheadY_ + kRowStep) eye_.RowArrives(now);
  if (row != nullptr) rowAheadY_ = row->center.y;
  if (eye_.Looks(now)) {
    // What the look reads: every number roughly, the row in front only.
    seenBlocks_.assign(level.blocks.begin(), level.blocks.end());
    for (BlockView& block : seenBlocks_) block.hp = eye_.ReadHp(block.hp);
    LevelView seen = level;
    seen.blocks = seenBlocks_;
    seen.weighRowAfter = false;
    const std::optional<float> lane = eye_.InMind();
    eye_.Decide(now, x, ChooseTargetX(seen, SteerGoal::Survive), lane && Passable(seen, *lane));
  }
  float target = eye_.Target(now, x);
  const double played = now - runStartedAt_;
  if (swingWidth_ > 0.0f && played < kRestlessSeconds) {
    // Through the opening the dragger's finger keeps going from side to side about its aim,
    // as far as the lane it sees ahead leaves room beside its unsteady aim (twice its spread);
    // inside a row, short of the row's sides.
    const float rowSize = row == nullptr ? 0.0f : row->size;
    const float lane =
        std::max(0.0f, rowSize * 0.5f - level.cannon.halfSize.x - 2.0f * HumanEye::kAimSpread);
    const float swing = std::min(swingWidth_, lane);
    target += swing * std::sin(kTwoPi * static_cast<float>(played) / swingPeriod_);
    LevelView touching = level;
    touching.sideMargin = 0.0f;
    if (const auto room = SlideRoom(touching))
      target = std::clamp(target, room->first, room->second);
  }
  return target;
}

float Autoplay::MeasureClimb(eng::Engine& engine, float cannonY, float expected) {
  const double now = engine.GetTime().time;
  if (climbSampledAt_ >= 0.0 && now > climbSampledAt_) {
    const float speed = (cannonY - climbSampledY_) / static_cast<float>(now - climbSampledAt_);
    if (speed > 0.1f) climb_ = speed;
  }
  climbSampledAt_ = now;
  climbSampledY_ = cannonY;
  return climb_.value_or(expected);
}

void Autoplay::Drag(eng::Engine& engine, float speed) {
  auto* input = engine.FindService<eng::InputQueue>();
  auto* ui = engine.FindService<eng::UiSystem>();
  if (input == nullptr || ui == nullptr) return;
  if (!pad_) pad_ = eng::Ref<eng::SceneObject>(FirstActiveWith<Touchpad>(engine.GetScene()));
  if (!pad_) return;
  // The pad turns each pixel of drag into `sensitivity` units per second of cannon speed.
  const float sensitivity = pad_->GetComponent<Touchpad>()->Sensitivity();
  if (!(sensitivity > 0.0f) || !std::isfinite(sensitivity)) {
    if (!padRefused_) Log().error("the touch pad's sensitivity {} cannot steer", sensitivity);
    padRefused_ = true;
    return;
  }
  // Deltas may be measured in pixels of a reference field rather than the window's.
  const float pixels = speed / sensitivity / ui->DragDeltaScale(engine);
  const std::optional<eng::ScreenRect> rect = ui->ScreenRectOf(*pad_);
  if (!rect) return;
  const eng::Vec2 grip{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.75f};

  using Type = eng::PointerEvent::Type;
  if (finger_) {
    const float next = finger_->x + pixels;
    if (next < rect->x + kEdgeMargin || next > rect->x + rect->w - kEdgeMargin) Lift(*input);
  }
  if (!finger_) {
    input->Push({Type::Down, kFingerId, grip});
    finger_ = grip;
  }
  finger_->x += pixels;
  input->Push({Type::Move, kFingerId, *finger_});
}

void Autoplay::PressKeys(eng::Engine& engine, float error) {
  auto* input = engine.FindService<eng::InputQueue>();
  if (input == nullptr) return;
  const float axis = keys_.Axis(engine.GetTime().time, error);
  input->SetSteer({axis});
  keysDown_ = axis != 0.0f;
}

void Autoplay::Lift(eng::InputQueue& input) {
  if (!finger_) return;
  input.Push({eng::PointerEvent::Type::Up, kFingerId, *finger_});
  finger_.reset();
}

}  // namespace Tovani
