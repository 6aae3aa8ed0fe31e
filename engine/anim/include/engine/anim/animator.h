// Animator: plays the states of an AnimatorController on its object.
//
// Content setting: "controller" (the inline controller object, see animator_controller.h).
//
// The default state starts with the component. Every frame (game time) the transitions are
// checked in order and the first whose "from" matches and whose conditions hold moves to its
// state, from the start; a transition never goes to the state already playing. Then the state's
// tracks are applied at the time reached. Disabling the component pauses it where it is.
//
//   animator->SetBool("IsShown", true);   // the panel pops in on the next frame
//   animator->Play("Pulse");              // or straight into a state, now
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_target.h"
#include "engine/anim/animator_controller.h"
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/ui/alpha_group.h"

namespace eng {

class Animator : public Component, public AlphaGroup {
 public:
  static void Describe(Fields<Animator>& f) { f("controller", &Animator::controller_); }

  const ControllerRef& Controller() const { return controller_; }
  // Replaces the controller; its default state starts on the next frame (or at OnStart).
  void SetController(ControllerRef controller);

  // Sets a parameter; an unknown name is logged and ignored.
  void SetBool(std::string_view name, bool value);
  // A parameter's value; false for an unknown name.
  bool GetBool(std::string_view name) const;
  // Plays the named state from its start, applying its first pose now. An unknown name is
  // logged and ignored.
  void Play(std::string_view state);
  // The state playing, empty before the first one starts (or without a controller).
  const std::string& CurrentState() const;
  // Seconds of game time since the current state started, not wrapped by looping.
  float StateTime() const { return elapsed_; }

  // The alpha the current state's alpha track last gave (1 before any).
  float GroupAlpha() const override { return alpha_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  void EnsureStarted();
  void Enter(int state);
  bool TakeTransition();
  void Apply();

  ControllerRef controller_;
  std::vector<bool> values_;
  int state_ = -1;
  float elapsed_ = 0.0f;
  std::uint64_t enteredFrame_ = 0;
  float alpha_ = 1.0f;
  AnimationTarget target_;
};

}  // namespace eng
