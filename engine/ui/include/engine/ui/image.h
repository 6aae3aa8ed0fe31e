// Image: a sprite stretched over its object's rect, or a plain colour when it has no sprite.
//
// Content settings: "sprite" (path or null), "color" (multiplies the sprite; the fill colour
// without one), "raycastTarget" (whether pointers hit it; only Images are hit). A transparent
// raycast-target Image is how an invisible area takes touches.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_color.h"

namespace eng {

class Image : public Component {
 public:
  static void Describe(Fields<Image>& f) {
    f("sprite", &Image::sprite_);
    f("color", &Image::color_);
    f("raycastTarget", &Image::raycastTarget_);
  }

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool hit) { raycastTarget_ = hit; }

  // The look a Button on the same object multiplies in (its normal or disabled colour).
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // What is drawn before any fading: the colour times the tint.
  Color DrawColor() const { return MultiplyColor(color_, tint_); }

 private:
  SpriteRef sprite_;
  Color color_;
  bool raycastTarget_ = true;
  Color tint_;
};

}  // namespace eng
