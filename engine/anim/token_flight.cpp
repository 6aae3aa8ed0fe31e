#include "engine/anim/token_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.h"
#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void TokenFlight::Describe(Fields<TokenFlight>& f) {
  f("duration", &TokenFlight::duration_);
  f("stagger", &TokenFlight::stagger_);
  f("bow", &TokenFlight::bow_);
}

void TokenFlight::FindTokens() {
  if (found_) return;
  found_ = true;
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    SceneObject& child = Object().Child(i);
    Token token{child.GetComponent<RectTransform>(), child.GetComponent<Image>()};
    if (token.rect != nullptr && token.image != nullptr) tokens_.push_back(token);
  }
}

void TokenFlight::Show(const Token& token, bool shown) {
  Color c = token.image->GetColor();
  c.a = shown ? 255 : 0;
  token.image->SetColor(c);
}

void TokenFlight::OnStart() {
  FindTokens();
  for (const Token& token : tokens_) Show(token, false);
}

float TokenFlight::FlightSeconds() const {
  const float last = tokens_.empty() ? 0.0f : static_cast<float>(tokens_.size() - 1) * stagger_;
  return last + duration_;
}

void TokenFlight::Launch(const ScreenRect& from, const ScreenRect& to) {
  FindTokens();
  const auto* rect = Object().GetComponent<RectTransform>();
  const Canvas* canvas = Canvas::RootOf(Object());
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  if (rect == nullptr || !(scale > 0.0f)) return;
  // Screen pixels (y down) to canvas units from this rect's top left (y up), the tokens' anchor.
  const ScreenRect own = rect->ScreenRect();
  auto toLocal = [&](const ScreenRect& r) {
    return Vec2{(r.x + r.w * 0.5f - own.x) / scale, -(r.y + r.h * 0.5f - own.y) / scale};
  };
  from_ = toLocal(from);
  to_ = toLocal(to);
  elapsed_ = 0.0f;
  flying_ = true;
  for (const Token& token : tokens_) Show(token, false);
}

Vec2 TokenFlight::PathPoint(std::size_t i, float t) const {
  const Vec2 d = to_ + from_ * -1.0f;
  const Vec2 normal{-d.y, d.x};
  // Tokens fan out to both sides of the straight line, each by a little more than the last.
  const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.5f + 0.25f * static_cast<float>(i % 3));
  const Vec2 control = (from_ + to_) * 0.5f + normal * (bow_ * side);
  const float u = 1.0f - t;
  return from_ * (u * u) + control * (2.0f * u * t) + to_ * (t * t);
}

void TokenFlight::OnFrame() {
  if (!flying_) return;
  elapsed_ += GetTime().deltaTime;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    const float start = static_cast<float>(i) * stagger_;
    const float t = duration_ > 0.0f ? (elapsed_ - start) / duration_ : 1.0f;
    const bool inFlight = t >= 0.0f && t < 1.0f;
    Show(tokens_[i], inFlight);
    if (inFlight) tokens_[i].rect->SetAnchoredPosition(PathPoint(i, ApplyEase(Ease::In, t)));
  }
  if (elapsed_ >= FlightSeconds()) flying_ = false;
}

}  // namespace eng
