#include "engine/render/camera_shake.h"

#include "engine/content/fields.h"
#include "engine/render/camera.h"

namespace eng {

void CameraShake::Describe(Fields<CameraShake>& f) {
  f("amplitude", &CameraShake::amplitude_);
  f("duration", &CameraShake::duration_);
}

void CameraShake::OnStart() {
  if (Camera* camera = Camera::Main(GetScene())) camera->Shake(amplitude_, duration_);
}

}  // namespace eng
