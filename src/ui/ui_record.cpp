#include "src/ui/ui_record.h"

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIRecord::Describe(eng::Fields<UIRecord>& f) {
  f("_recordText", &UIRecord::_recordText);
}

void UIRecord::OnStart() {
  RegisterWithGameManager(*this, *this);
  if (_recordText) _recordText->SetText(CompactNumber(Data::GetRecord()));
}

void UIRecord::OnGameStart() {
  Object().SetActive(false);
}

}  // namespace Tovani
