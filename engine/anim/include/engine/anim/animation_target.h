// AnimationTarget: what an Animator changes on its object, and the starting values it works from.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class SceneObject;
class SpriteDisplay;

class AnimationTarget {
 public:
  // Remembers the object's position now: offsets are added to it.
  void Capture(SceneObject& object);
  bool Captured() const { return object_ != nullptr; }

  // The anchoredPosition of a UI object (one with a RectTransform), else the local position,
  // set to the captured one plus `offset`.
  void SetOffset(Vec2 offset);
  // The local scale's x and y.
  void SetScale(Vec2 scale);
  // The colour of the object's Images and SpriteDisplays. A SpriteDisplay's tint is faded by the
  // alpha last set.
  void SetTint(Color tint);
  // Multiplies the alpha of the SpriteDisplays on the object and below it, as they were when
  // first faded (Images and Labels fade through the UI's AlphaGroup instead).
  void SetSpriteAlpha(float alpha);
  // Activates or deactivates every child of the object.
  void SetChildrenActive(bool active);

 private:
  struct SpriteBase {
    Ref<SpriteDisplay> display;
    Color color;
  };
  void CaptureSprites();
  void ApplySpriteColors();

  SceneObject* object_ = nullptr;
  Vec2 baseAnchored_;
  Vec3 baseLocal_;
  bool spritesCaptured_ = false;
  std::vector<SpriteBase> sprites_;
  float spriteAlpha_ = 1.0f;
};

}  // namespace eng
