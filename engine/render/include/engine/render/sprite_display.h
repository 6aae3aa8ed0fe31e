// SpriteDisplay: draws a sprite at its object's position, rotation and scale.
//
// Content settings: "sprite" (path or null), "color" (tint), "sortingOrder" (higher draws on
// top; ties keep creation order), "pointFilter" (nearest-pixel sampling instead of smooth).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteDisplay : public Component {
 public:
  SpriteDisplay();
  ~SpriteDisplay() override;

  static void Describe(Fields<SpriteDisplay>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool PointFilter() const { return pointFilter_; }
  void SetPointFilter(bool point) { pointFilter_ = point; }

  // The sprite's size in world units at scale 1 (the object's scale is not applied); zero
  // without a sprite.
  Vec2 Bounds() const;

  // Position in the creation sequence of drawable components, for stable sorting.
  std::uint64_t CreationOrder() const { return creationOrder_; }

  // Joins and leaves the scene's list of what draws.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  SpriteRef sprite_;
  Color color_;
  int sortingOrder_ = 0;
  bool pointFilter_ = false;
  std::uint64_t creationOrder_;
  std::size_t drawSlot_ = static_cast<std::size_t>(-1);  // index in the scene's draw list
};

}  // namespace eng
