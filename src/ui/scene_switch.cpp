#include "src/ui/scene_switch.h"

#include <memory>

#include "engine/content/fields.h"
#include "engine/core/engine.h"

void SceneSwitch::Describe(eng::Fields<SceneSwitch>& f) {
  f("sceneIndextoSwitch", &SceneSwitch::sceneIndextoSwitch);
  f("timeToSwitch", &SceneSwitch::timeToSwitch);
}

void SceneSwitch::OnStart() {
  // The file is read during the wait, so the load at its end has nothing left to wait for.
  GetEngine().PrepareSceneAhead(sceneIndextoSwitch);
  StartRoutine(LoadYourAsyncScene());
}

eng::Routine SceneSwitch::LoadYourAsyncScene() {
  co_await eng::WaitSeconds{timeToSwitch};
  const std::shared_ptr<eng::SceneLoad> load = GetEngine().LoadSceneAsync(sceneIndextoSwitch);
  while (!load->Done()) co_await eng::NextFrame{};
}
