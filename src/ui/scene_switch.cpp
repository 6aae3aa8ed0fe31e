#include "src/ui/scene_switch.h"

#include <memory>

#include "engine/core/engine.h"

void SceneSwitch::OnStart() {
  StartRoutine(LoadYourAsyncScene());
}

eng::Routine SceneSwitch::LoadYourAsyncScene() {
  co_await eng::WaitSeconds{timeToSwitch};
  const std::shared_ptr<eng::SceneLoad> load = GetEngine().LoadSceneAsync(sceneIndextoSwitch);
  while (!load->Done()) co_await eng::NextFrame{};
}
