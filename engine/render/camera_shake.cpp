#include "engine/render/camera_shake.h"

#include "engine/render/camera.h"

namespace eng {

void CameraShake::OnStart() {
  if (Camera* camera = Camera::Main(GetScene())) camera->Shake(amplitude_, duration_);
}

}  // namespace eng
