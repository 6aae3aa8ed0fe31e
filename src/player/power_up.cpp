#include "src/player/power_up.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/game/tags.h"

namespace Tovani {

void PowerUp::Describe(eng::Fields<PowerUp>& f) {
  f.Enum("_powerUpType", &PowerUp::_powerUpType,
         {{"SPEED", PowerUpType::SPEED},
          {"POWER", PowerUpType::POWER},
          {"TRIPLE", PowerUpType::TRIPLE}});
  f("_actionTime", &PowerUp::_actionTime);
}

std::string_view PowerUp::TypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::SPEED:
      return "SPEED";
    case PowerUpType::POWER:
      return "POWER";
    case PowerUpType::TRIPLE:
      return "TRIPLE";
  }
  return "UNKNOWN";
}

void PowerUp::OnStart() {
  if (!Object().CompareTag(Tags::PowerUp)) {
    eng::log::Get("player").error("Power up has to be tagged as PowerUp");
  }
}

}  // namespace Tovani
