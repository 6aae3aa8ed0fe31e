#include "src/progression/ui_price_button.h"

#include "engine/anim/animator.h"
#include "engine/anim/jolt.h"
#include "engine/anim/token_flight.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/game/data.h"

namespace Tovani {

void UIPriceButton::Describe(eng::Fields<UIPriceButton>& f) {
  f("_image", &UIPriceButton::_image);
  f("_affordance", &UIPriceButton::_affordance);
  f("_dimColor", &UIPriceButton::_dimColor);
  f("_jolt", &UIPriceButton::_jolt);
  f("_sound", &UIPriceButton::_sound);
  f("_coins", &UIPriceButton::_coins);
  f("_cashLine", &UIPriceButton::_cashLine);
}

UIPriceButton::UIPriceButton() {
  Expose("Press", &UIPriceButton::Press);
}

void UIPriceButton::OnStart() {
  if (_image) _litColor = _image->GetColor();
}

void UIPriceButton::Press() {
  _pressed = true;
  _cashAtPress = Data::GetCash();
}

void UIPriceButton::OnLateFrame() {
  const eng::Animator* affordance = _affordance.Get();
  ShowDimmed(affordance != nullptr && !affordance->Enabled());
  if (!_pressed) return;
  _pressed = false;
  if (Data::GetCash() < _cashAtPress) {
    Bought();
  } else {
    Refused();
  }
}

void UIPriceButton::ShowDimmed(bool dimmed) {
  if (dimmed == _dimmed) return;
  _dimmed = dimmed;
  if (eng::Image* image = _image.Get()) image->SetColor(dimmed ? _dimColor : _litColor);
  // A switched-off pulse stops where it was; the dimmed button rests at its own size.
  if (dimmed) {
    const eng::Vec3 scale = Object().LocalScale();
    Object().SetLocalScale({1.0f, 1.0f, scale.z});
  }
}

void UIPriceButton::Bought() {
  if (eng::Jolt* jolt = _jolt.Get()) jolt->Kick({0.0f, -18.0f}, 0.18f, 1.0f);
  if (eng::AudioSource* sound = _sound.Get(); sound != nullptr && Data::IsSoundOn()) sound->Play();
  eng::TokenFlight* coins = _coins.Get();
  const eng::SceneObject* cashLine = _cashLine.Get();
  const auto* from = cashLine == nullptr ? nullptr : cashLine->GetComponent<eng::RectTransform>();
  const auto* to = Object().GetComponent<eng::RectTransform>();
  if (coins != nullptr && from != nullptr && to != nullptr) {
    coins->Launch(from->ScreenRect(), to->ScreenRect());
  }
}

void UIPriceButton::Refused() {
  if (eng::Jolt* jolt = _jolt.Get()) jolt->Kick({16.0f, 0.0f}, 0.3f, 4.0f);
}

}  // namespace Tovani
