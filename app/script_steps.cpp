#include "app/script_steps.h"

#include <optional>

#include "app/game_host.h"
#include "engine/core/log.h"

namespace skyvolley {

void PlayScriptSteps(const InputScript& script, std::uint64_t frame, GameHost& host) {
  eng::InputQueue& input = host.Input();
  for (const ScriptStep& step : script.StepsAt(frame)) {
    using Action = ScriptStep::Action;
    using Type = eng::PointerEvent::Type;
    switch (step.action) {
      case Action::Tap: {
        eng::SceneObject* target = host.Engine().GetScene().Find(step.target);
        std::optional<eng::ScreenRect> rect;
        if (target != nullptr) rect = host.Ui().ScreenRectOf(*target);
        if (!rect) {
          eng::log::Get("app").warn("script frame {}: no object \"{}\" on screen to tap", frame,
                                    step.target);
          break;
        }
        const eng::Vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
        input.Push({Type::Down, 0, centre});
        input.Push({Type::Up, 0, centre});
        break;
      }
      case Action::Down:
        input.Push({Type::Down, 0, step.position});
        break;
      case Action::Move:
        input.Push({Type::Move, 0, step.position});
        break;
      case Action::Up:
        input.Push({Type::Up, 0, step.position});
        break;
    }
  }
}

}  // namespace skyvolley
