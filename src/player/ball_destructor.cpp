#include "src/player/ball_destructor.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "src/game/tags.h"

namespace Tovani {

void BallDestructor::OnStart() {
  if (auto* box = Object().GetComponent<eng::BoxCollider2D>()) {
    box->SetTrigger(true);
  } else {
    eng::log::Get("player").error("ball sink \"{}\" has no BoxCollider2D; it sweeps nothing",
                                  Object().Name());
  }
}

void BallDestructor::OnTriggerBegin(eng::SceneObject& other) {
  if (other.CompareTag(Tags::Ball)) GetScene().Destroy(other);
}

}  // namespace Tovani
