// UIRecord: the record display of the main menu, written once when the scene loads, hidden
// when a run starts.
//
// Scene setting: _recordText, the Label to write.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/game/igame_notifier.h"

namespace eng {
class Label;
}

namespace Tovani {

class UIRecord : public eng::Component, public IGameNotifier {
 public:
  static void Describe(eng::Fields<UIRecord>& f);

  // Registers with the game controller, then writes the stored record in compact form.
  void OnStart() override;
  // Hides its own object.
  void OnGameStart() override;
  void OnGameEnd() override {}

 private:
  eng::Ref<eng::Label> _recordText;
};

}  // namespace Tovani
