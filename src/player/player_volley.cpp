// The cannon's volleys: which muzzles fire which balls, with what power and scale, and when the
// next volley leaves.
#include <cmath>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "src/player/ball.h"
#include "src/player/player_behaviour.h"

namespace Tovani {

void PlayerBehaviour::GenerateBall() {
  int balls = 0;
  if (_tripleActivated) {
    // Triple streams are never enlarged, whatever the power boost.
    balls += FireFrom(_leftTriplePositions, _leftBallTemplate, false);
    balls += FireFrom(_centerTriplePositions, _straightBallTemplate, false);
    balls += FireFrom(_rightTriplePositions, _rightBallTemplate, false);
  } else {
    balls += FireFrom(_ballPositions, _straightBallTemplate, _powerEneabled);
  }
  if (_withSound && _ballSound) _ballSound->Play();
  GetEngine().EmitEvent("volley", {{"balls", std::int64_t{balls}}});

  // The interval uses the speed of this moment: a boost taken later changes only the next one.
  const std::optional<float> interval = VolleyInterval(_shootingSpeed);
  if (!interval) {
    // A damaged preference file or scene setting, or a boost beyond the float range.
    eng::log::Get("player").error("shooting speed {} gives no firing interval; firing stops",
                                  _shootingSpeed);
    return;
  }
  Schedule("GenerateBall", *interval);
}

std::optional<float> PlayerBehaviour::VolleyInterval(float shootingSpeed) {
  // 0 would give an infinite interval, and a speed too small for its quotient an infinite one.
  if (!(std::isfinite(shootingSpeed) && shootingSpeed > 0.0f)) return std::nullopt;
  const float interval = kVolleyPeriod / shootingSpeed;
  if (!std::isfinite(interval)) return std::nullopt;
  return interval;
}

int PlayerBehaviour::FireFrom(const std::vector<eng::Ref<eng::SceneObject>>& markers,
                              const eng::TemplateRef& ballTemplate, bool enlarge) {
  if (!ballTemplate) return 0;
  int fired = 0;
  for (const eng::Ref<eng::SceneObject>& marker : markers) {
    if (!marker) continue;
    eng::SceneObject& ball = GetScene().Clone(*ballTemplate);
    ball.SetPosition(marker->Position());
    if (enlarge) ball.SetLocalScale({kPoweredBallScale, kPoweredBallScale, kPoweredBallScale});
    if (auto* component = ball.GetComponent<Ball>()) component->SetShootingPower(_shootingPower);
    ++fired;
  }
  return fired;
}

}  // namespace Tovani
