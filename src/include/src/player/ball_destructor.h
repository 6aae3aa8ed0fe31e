// BallDestructor: the ball sink. A trigger box, usually above the top of the view and moving
// with the camera, that destroys every ball reaching it and leaves everything else alone.
//
// The object must carry a BoxCollider2D; it is made a trigger at start-up.
#pragma once

#include "engine/core/component.h"

namespace Tovani {

class BallDestructor : public eng::Component {
 public:
  // Makes the sink's box a trigger.
  void OnStart() override;
  // Destroys `other` (at the end of the frame) when it is tagged "Ball".
  void OnTriggerBegin(eng::SceneObject& other) override;
};

}  // namespace Tovani
