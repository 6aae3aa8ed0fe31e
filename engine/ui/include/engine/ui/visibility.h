// Visibility: shows or hides its object and everything under it by fading, not by deactivating,
// so switching it often (a timer badge coming and going) leaves the UI tree as it is: nothing is
// collected again and nothing is allocated. Hidden elements are still laid out but draw nothing.
//
// Content setting: "visible" (true by default).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/ui/alpha_group.h"

namespace eng {

class Visibility : public Component, public AlphaGroup {
 public:
  static void Describe(Fields<Visibility>& f);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  float GroupAlpha() const override { return visible_ ? 1.0f : 0.0f; }

 private:
  bool visible_ = true;
};

}  // namespace eng
