#include "src/ui/vibration_manager.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace Tovani {

void VibrationManager::VibrateGameOver() {
  if (!eng::Engine::HasCurrent()) return;
  eng::Engine& engine = eng::Engine::Current();
  auto* platform = engine.FindService<eng::Platform>();
  if (platform == nullptr) return;
  engine.EmitEvent("vibrate", {{"ms", std::int64_t{kGameOverMilliseconds}}});
  platform->Vibrate(kGameOverMilliseconds);
}

}  // namespace Tovani
