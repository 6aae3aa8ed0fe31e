// AlphaGroup: a component that fades its object and everything under it.
//
// When the UI draws, the alpha of every Image and Label is multiplied by the GroupAlpha() of each
// AlphaGroup component on its object and on every parent up to its canvas, enabled or not. The
// animation module's Animator is one; it need not know which Images and Labels lie below it.
#pragma once

namespace eng {

class AlphaGroup {
 public:
  virtual ~AlphaGroup() = default;
  // 1 leaves the subtree as it is, 0 hides it.
  virtual float GroupAlpha() const = 0;
};

}  // namespace eng
