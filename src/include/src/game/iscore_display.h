// IScoreDisplay: what the game controller asks of the score display it names in _scoreBehaviour.
//
// It lives with the controller so the controller needs nothing from src/ui; the display
// (UIScore) implements it there. A component, so a scene file can name the one it means.
#pragma once

#include "engine/core/component.h"

namespace Tovani {

class IScoreDisplay : public eng::Component {
 public:
  // The score just grew: show it (UIScore pulses).
  virtual void OnChange() = 0;
};

}  // namespace Tovani
