// PicturesAhead: has the pictures of UI that is hidden now (a panel that opens when a run ends)
// rasterised ahead, at the sizes the layout gives them, so the frame that shows it only copies
// them in instead of waiting for them.
//
// From `after` seconds of game time on, every frame asks the renderer for the picture of each
// enabled Image under the listed objects that is hidden (its object inactive, or its colour
// transparent), at the size the UI would draw it if it showed now.
// Asking again for a picture already made, drawn or on its way costs a lookup, and keeps pixels
// made ahead from being let go while the panel stays hidden. Nothing any frame shows changes: a
// picture shown at another size than asked for (a resized window) is rasterised then, as before.
//
// Content settings: "objects" (paths of UI objects), "after" (seconds, 0 by default).
#pragma once

#include <utility>
#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class PicturesAhead : public Component {
 public:
  static void Describe(Fields<PicturesAhead>& f);

  void OnFrame() override;

  void SetObjects(std::vector<Ref<SceneObject>> objects) { objects_ = std::move(objects); }
  void SetAfter(float seconds) { after_ = seconds; }

 private:
  std::vector<Ref<SceneObject>> objects_;
  float after_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace eng
