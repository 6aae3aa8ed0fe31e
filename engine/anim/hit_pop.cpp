#include "engine/anim/hit_pop.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"

namespace eng {

void HitPop::Describe(Fields<HitPop>& f) {
  f("flash", &HitPop::flash_);
  f("text", &HitPop::text_);
  f("flashAlpha", &HitPop::flashAlpha_);
  f("popScale", &HitPop::popScale_);
  f("duration", &HitPop::duration_);
}

void HitPop::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  Apply(1.0f);
}

void HitPop::OnStart() {
  if (!playing_) Apply(0.0f);
}

void HitPop::OnFrame() {
  if (!playing_) return;
  elapsed_ += GetTime().deltaTime;
  const float t = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
  // Fast out of the peak, gentle into rest.
  Apply(1.0f - ApplyEase(Ease::Out, t));
  if (t >= 1.0f) playing_ = false;
}

void HitPop::Apply(float strength) {
  if (SpriteDisplay* flash = flash_.Get()) {
    Color c = flash->GetColor();
    c.a = static_cast<std::uint8_t>(
        std::lround(std::clamp(flashAlpha_ * strength, 0.0f, 1.0f) * 255.0f));
    flash->SetColor(c);
  }
  if (WorldText* text = text_.Get()) text->SetDrawScale(1.0f + (popScale_ - 1.0f) * strength);
}

}  // namespace eng
