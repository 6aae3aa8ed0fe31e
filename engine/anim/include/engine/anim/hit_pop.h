// HitPop: the kick a hit gives an object: a flash sprite lights up and fades out, and a line of
// world text is drawn larger and eases back to its size.
//
//   pop->Play();   // every hit starts it again from the top
//
// Content settings: "flash" (a SpriteDisplay, usually a white silhouette over the object, whose
// alpha jumps to "flashAlpha" and fades to 0; it draws nothing at rest), "text" (a WorldText drawn
// "popScale" times its size at the start), "duration" (seconds of game time, 0.16). Either
// reference may be left out. Between plays it costs one test a frame and changes nothing.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"

namespace eng {

class HitPop : public Component {
 public:
  static void Describe(Fields<HitPop>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  void SetFlash(SpriteDisplay* flash) { flash_ = Ref<SpriteDisplay>(flash); }
  void SetText(WorldText* text) { text_ = Ref<WorldText>(text); }

  // Starts the flash and the pop from their peak.
  void Play();
  bool Playing() const { return playing_; }

  // Puts the flash out and the text back to its size.
  void OnStart() override;
  void OnFrame() override;

 private:
  // Shows the kick at `strength` (1 at the peak, 0 at rest).
  void Apply(float strength);

  Ref<SpriteDisplay> flash_;
  Ref<WorldText> text_;
  float flashAlpha_ = 0.7f;
  float popScale_ = 1.35f;
  float duration_ = 0.16f;
  float elapsed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace eng
