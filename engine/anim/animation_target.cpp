#include "engine/anim/animation_target.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_color.h"

namespace eng {
namespace {

void CollectSprites(SceneObject& object, std::vector<SpriteDisplay*>& out) {
  for (SpriteDisplay* d : object.GetComponents<SpriteDisplay>()) out.push_back(d);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSprites(object.Child(i), out);
}

}  // namespace

void AnimationTarget::Capture(SceneObject& object) {
  object_ = &object;
  if (const auto* rt = object.GetComponent<RectTransform>()) baseAnchored_ = rt->AnchoredPosition();
  baseLocal_ = object.LocalPosition();
}

void AnimationTarget::SetOffset(Vec2 offset) {
  if (auto* rt = object_->GetComponent<RectTransform>()) {
    rt->SetAnchoredPosition(baseAnchored_ + offset);
  } else {
    object_->SetLocalPosition(baseLocal_ + Vec3{offset.x, offset.y, 0.0f});
  }
}

void AnimationTarget::SetScale(Vec2 scale) {
  const Vec3 current = object_->LocalScale();
  object_->SetLocalScale({scale.x, scale.y, current.z});
}

void AnimationTarget::SetTint(Color tint) {
  for (Image* image : object_->GetComponents<Image>()) image->SetColor(tint);
  if (object_->GetComponent<SpriteDisplay>() == nullptr) return;
  CaptureSprites();
  for (SpriteBase& base : sprites_) {
    SpriteDisplay* display = base.display.Get();
    if (display != nullptr && &display->Object() == object_) base.color = tint;
  }
  ApplySpriteColors();
}

void AnimationTarget::SetSpriteAlpha(float alpha) {
  if (alpha == spriteAlpha_ && !spritesCaptured_) return;  // nothing faded yet, nothing to undo
  CaptureSprites();
  spriteAlpha_ = alpha;
  ApplySpriteColors();
}

void AnimationTarget::SetChildrenActive(bool active) {
  for (std::size_t i = 0; i < object_->ChildCount(); ++i) object_->Child(i).SetActive(active);
}

void AnimationTarget::CaptureSprites() {
  if (spritesCaptured_) return;
  spritesCaptured_ = true;
  std::vector<SpriteDisplay*> displays;
  CollectSprites(*object_, displays);
  for (SpriteDisplay* d : displays) sprites_.push_back({Ref<SpriteDisplay>(d), d->GetColor()});
}

void AnimationTarget::ApplySpriteColors() {
  for (const SpriteBase& base : sprites_) {
    if (SpriteDisplay* display = base.display.Get()) {
      display->SetColor(FadeColor(base.color, spriteAlpha_));
    }
  }
}

}  // namespace eng
