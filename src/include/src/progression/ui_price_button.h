// UIPriceButton: how a buy button of the upgrade bar answers the player.
//
//   - Out of reach (its affordance animation switched off by the upgrade shop) it is drawn dimmed,
//     and stays tappable: the shop decides what a tap does.
//   - A tap that buys: the button dips and comes back, the purchase sound plays (sound on) and
//     coins fly from the cash line into it.
//   - A tap that cannot buy: the button shakes its head.
//
// Its "Press" binding goes before the shop's in the button's onClick, so it sees the cash before
// the shop spends it; whether the tap bought is read at the end of the frame.
//
// Scene settings: _image (the button's Image), _affordance (the Animator the shop switches),
// _dimColor (the Image's colour while out of reach), _jolt (a Jolt on the button), _sound (an
// AudioSource with the purchase sound), _coins (a TokenFlight), _cashLine (the cash label's
// object, where the coins come from).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
class Jolt;
class TokenFlight;
}  // namespace eng

namespace Tovani {

class UIPriceButton : public eng::Component {
 public:
  static void Describe(eng::Fields<UIPriceButton>& f);

  // Exposes "Press".
  UIPriceButton();

  // Keeps the Image's own colour.
  void OnStart() override;
  // Dims or lights the button as the shop left its animation; answers a tap of this frame.
  void OnLateFrame() override;

  // Bound before the shop's handler: notes the cash the tap found.
  void Press();

  bool Dimmed() const { return _dimmed; }

 private:
  void ShowDimmed(bool dimmed);
  void Bought();
  void Refused();

  eng::Ref<eng::Image> _image;
  eng::Ref<eng::Animator> _affordance;
  eng::Color _dimColor{110, 118, 140, 255};
  eng::Ref<eng::Jolt> _jolt;
  eng::Ref<eng::AudioSource> _sound;
  eng::Ref<eng::TokenFlight> _coins;
  eng::Ref<eng::SceneObject> _cashLine;

  eng::Color _litColor;
  bool _dimmed = false;
  bool _pressed = false;
  int _cashAtPress = 0;
};

}  // namespace Tovani
