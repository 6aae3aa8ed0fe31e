#include "src/player/register.h"

#include "engine/content/fields.h"
#include "src/player/ball.h"
#include "src/player/ball_destructor.h"
#include "src/player/camera_behaviour.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"
#include "src/player/touchpad.h"
#include "src/player/ui_power_up_timers.h"

void RegisterPlayerComponents(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::PlayerBehaviour>("PlayerBehaviour");
  registry.Add<Tovani::Touchpad>("Touchpad");
  registry.Add<Tovani::Ball>("Ball");
  registry.Add<Tovani::BallDestructor>("BallDestructor");
  registry.Add<Tovani::CameraBehaviour>("CameraBehaviour");
  registry.Add<Tovani::PowerUp>("PowerUp");
  registry.Add<Tovani::UIPowerUpTimers>("UIPowerUpTimers");
}
