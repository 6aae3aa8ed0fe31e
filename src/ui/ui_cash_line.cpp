#include "src/ui/ui_cash_line.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/token_flight.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"

namespace Tovani {

void UICashLine::Describe(eng::Fields<UICashLine>& f) {
  f("_label", &UICashLine::_label);
  f("_coins", &UICashLine::_coins);
  f("_coinsFrom", &UICashLine::_coinsFrom);
  f("_countSeconds", &UICashLine::_countSeconds);
}

void UICashLine::OnStart() {
  _cash = Data::GetCash();
  _shown = _cash;
  if (_label) _ownerText = _label->Text();
}

void UICashLine::OnLateFrame() {
  eng::Label* label = _label.Get();
  if (label == nullptr) return;
  // A text that is neither the owner's last one nor the count's own is the owner's new one.
  if (const std::string& text = label->Text();
      text != _ownerText && !(_counting && text == _written)) {
    Noticed(text);
  }
  if (!_counting) return;

  _elapsed += GetTime().deltaTime;
  const float t = _countSeconds > 0.0f ? std::min(_elapsed / _countSeconds, 1.0f) : 1.0f;
  if (t >= 1.0f) {
    _counting = false;
    _shown = _cash;
    label->SetText(_ownerText);
    return;
  }
  // Ease out: the digits race first and settle on the total.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  const double span = static_cast<double>(_cash) - static_cast<double>(_from);
  _shown = _from + static_cast<int>(std::floor(span * eased));
  _written = CashLine(_shown);
  if (_written == label->Text()) return;
  label->SetText(_written);
}

void UICashLine::Noticed(const std::string& text) {
  const int cash = Data::GetCash();
  const bool gain = cash > _cash;
  _from = _counting ? _shown : _cash;
  _ownerText = text;
  _cash = cash;
  if (!gain) {
    _counting = false;
    _shown = cash;
    return;
  }
  _counting = true;
  _elapsed = 0.0f;
  LaunchCoins();
}

void UICashLine::LaunchCoins() {
  eng::TokenFlight* coins = _coins.Get();
  const eng::Label* label = _label.Get();
  if (coins == nullptr || label == nullptr || !label->Object().ActiveInHierarchy()) return;
  const auto* to = label->Object().GetComponent<eng::RectTransform>();
  if (to == nullptr) return;
  // From the source when it is on screen, else from the middle of the coins' own rect, which
  // covers the canvas (where a video card stood).
  const eng::SceneObject* source = _coinsFrom.Get();
  const eng::RectTransform* from = source != nullptr && source->ActiveInHierarchy()
                                       ? source->GetComponent<eng::RectTransform>()
                                       : nullptr;
  if (from == nullptr) from = coins->Object().GetComponent<eng::RectTransform>();
  if (from == nullptr) return;
  coins->Launch(from->ScreenRect(), to->ScreenRect());
}

}  // namespace Tovani
