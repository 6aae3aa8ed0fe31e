#include "src/player/ball.h"

#include <cmath>
#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_display.h"
#include "src/game/choice_keys.h"
#include "src/game/tags.h"

namespace Tovani {

void Ball::Describe(eng::Fields<Ball>& f) {
  f("ballColors", &Ball::ballColors);
  f("_shootingPower", &Ball::_shootingPower);
  f("_angle", &Ball::_angle);
}

void Ball::OnStart() {
  TakeChosenColour();
  if (!Object().CompareTag(Tags::Ball))
    eng::log::Get("player").error("Ball has to be tagged as Ball");

  if (auto* collider = Object().GetComponent<eng::Collider2D>()) {
    collider->SetTrigger(true);
  } else {
    eng::log::Get("player").error("ball \"{}\" has no collider; it can hit nothing",
                                  Object().Name());
  }
  _rb2D = eng::Ref<eng::Rigidbody2D>(Object().GetComponent<eng::Rigidbody2D>());
  if (!_rb2D) {
    eng::log::Get("player").error("ball \"{}\" has no Rigidbody2D; it cannot fly", Object().Name());
    return;
  }
  _rb2D->SetBodyType(eng::Rigidbody2D::BodyType::Kinematic);
  const float theta = _angle * eng::kPi / 180.0f;
  _rb2D->SetVelocity(eng::Vec2{std::sin(theta), std::cos(theta)} * _ballVelocity);
}

void Ball::TakeChosenColour() {
  auto* display = Object().GetComponent<eng::SpriteDisplay>();
  if (display == nullptr || ballColors.empty()) {
    eng::log::Get("player").warn("ball \"{}\" has {}; it keeps its own colour", Object().Name(),
                                 display == nullptr ? "no SpriteDisplay" : "no ballColors");
    return;
  }
  int choice = ChoiceKeys::kDefaultChoice;
  if (const auto* prefs = GetEngine().FindService<eng::Prefs>()) {
    // Read again only after a write to the store (the store screen's choice), not for every
    // ball of every volley.
    static std::uint64_t readAt = 0;
    static int stored = ChoiceKeys::kDefaultChoice;
    if (prefs->Revision() != readAt) {
      stored = prefs->GetInt(ChoiceKeys::SelectedBall, ChoiceKeys::kDefaultChoice);
      readAt = prefs->Revision();
    }
    choice = stored;
  }
  const int count = static_cast<int>(ballColors.size());
  if (choice < 1 || choice > count) {
    // Only the store writes the key, so this is a damaged or hand-edited preference file.
    eng::log::Get("player").warn("stored {} {} is outside 1..{}; using the nearest colour",
                                 ChoiceKeys::SelectedBall, choice, count);
    choice = choice < 1 ? 1 : count;
  }
  display->SetColor(ballColors[static_cast<std::size_t>(choice - 1)]);
}

}  // namespace Tovani
