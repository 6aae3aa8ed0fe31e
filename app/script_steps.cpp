#include "app/script_steps.h"

#include "app/game_host.h"
#include "app/key_table.h"
#include "engine/core/log.h"

namespace skyvolley {

void PlayScriptSteps(const InputScript& script, std::uint64_t frame, GameHost& host,
                     KeyTable& keys) {
  eng::InputQueue& input = host.Input();
  for (const ScriptStep& step : script.StepsAt(frame)) {
    using Action = ScriptStep::Action;
    using Type = eng::PointerEvent::Type;
    switch (step.action) {
      case Action::Tap: {
        eng::SceneObject* target = host.Engine().GetScene().Find(step.target);
        if (target == nullptr || !host.Ui().TapCentre(*target, input, 0)) {
          eng::log::Get("app").warn("script frame {}: no object \"{}\" on screen to tap", frame,
                                    step.target);
        }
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
      case Action::Key:
      case Action::Pad: {
        eng::ButtonEvent press{.device = step.action == Action::Key
                                             ? eng::ButtonEvent::Device::Keyboard
                                             : eng::ButtonEvent::Device::Pad,
                               .code = step.code,
                               .scancode = step.scancode,
                               .shift = step.shift};
        keys.Take(press, input);
        press.down = false;
        keys.Take(press, input);
        break;
      }
    }
  }
}

}  // namespace skyvolley
