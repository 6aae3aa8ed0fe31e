#include "src/ui/scene_switch.h"

#include <algorithm>
#include <memory>

#include "engine/content/fields.h"
#include "engine/core/engine.h"

void SceneSwitch::Describe(eng::Fields<SceneSwitch>& f) {
  f("sceneIndextoSwitch", &SceneSwitch::sceneIndextoSwitch);
  f("timeToSwitch", &SceneSwitch::timeToSwitch);
}

void SceneSwitch::OnStart() {
  StartRoutine(LoadYourAsyncScene());
  StartRoutine(PrepareAhead());
}

eng::Routine SceneSwitch::PrepareAhead() {
  // The file is read in the wait's last second, so the load at its end has nothing left to wait
  // for, and a run that ends at once (a first-frame screenshot) does not wait for it either.
  co_await eng::WaitSeconds{std::max(0.0f, timeToSwitch - 1.0f)};
  GetEngine().PrepareSceneAhead(sceneIndextoSwitch);
}

eng::Routine SceneSwitch::LoadYourAsyncScene() {
  co_await eng::WaitSeconds{timeToSwitch};
  const std::shared_ptr<eng::SceneLoad> load = GetEngine().LoadSceneAsync(sceneIndextoSwitch);
  while (!load->Done()) co_await eng::NextFrame{};
}
