#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

void Animator::SetController(ControllerRef controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  elapsed_ = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  auto index = controller_ != nullptr ? controller_->FindParameter(name) : std::nullopt;
  if (!index) {
    log::Get("anim").warn("Animator on \"{}\": no parameter \"{}\"", Object().Name(), name);
    return;
  }
  if (values_.size() < controller_->parameters.size()) {
    values_.resize(controller_->parameters.size(), false);
  }
  values_[static_cast<std::size_t>(*index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto index = controller_ != nullptr ? controller_->FindParameter(name) : std::nullopt;
  if (!index || static_cast<std::size_t>(*index) >= values_.size()) return false;
  return values_[static_cast<std::size_t>(*index)];
}

void Animator::Play(std::string_view state) {
  auto index = controller_ != nullptr ? controller_->FindState(state) : std::nullopt;
  if (!index) {
    log::Get("anim").warn("Animator on \"{}\": no state \"{}\"", Object().Name(), state);
    return;
  }
  if (!target_.Captured()) target_.Capture(Object());
  Enter(*index);
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  if (controller_ == nullptr || state_ < 0) return none;
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

void Animator::OnStart() {
  EnsureStarted();
}

void Animator::OnFrame() {
  if (controller_ == nullptr) return;
  EnsureStarted();
  // A state that began this frame (at start, or played by a click) shows its first pose now.
  if (!TakeTransition() && enteredFrame_ != GetTime().frameCount) {
    elapsed_ += GetTime().deltaTime;
  }
  Apply();
}

void Animator::EnsureStarted() {
  if (controller_ == nullptr) return;
  if (!target_.Captured()) target_.Capture(Object());
  if (state_ < 0) Enter(controller_->defaultState);
}

void Animator::Enter(int state) {
  state_ = state;
  elapsed_ = 0.0f;
  enteredFrame_ = GetTime().frameCount;
  Apply();
}

bool Animator::TakeTransition() {
  for (const AnimTransition& t : controller_->transitions) {
    if (t.to == state_ || (t.from && *t.from != state_)) continue;
    bool holds = true;
    for (const AnimCondition& c : t.when) {
      const auto i = static_cast<std::size_t>(c.parameter);
      const bool value = i < values_.size() && values_[i];
      if (value != c.value) holds = false;
    }
    if (holds) {
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Apply() {
  const AnimState& state = controller_->states[static_cast<std::size_t>(state_)];
  const float t = state.LocalTime(elapsed_);
  for (const AnimTrack& track : state.tracks) {
    const AnimValue v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::Offset:
        target_.SetOffset({v[0], v[1]});
        break;
      case AnimProperty::Scale:
        target_.SetScale({v[0], v[1]});
        break;
      case AnimProperty::Alpha:
        alpha_ = std::clamp(v[0], 0.0f, 1.0f);
        target_.SetSpriteAlpha(alpha_);
        break;
      case AnimProperty::Tint: {
        auto channel = [](float c) {
          return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
        };
        target_.SetTint({channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3])});
        break;
      }
      case AnimProperty::Active:
        target_.SetChildrenActive(v[0] >= 0.5f);
        break;
    }
  }
}

}  // namespace eng
