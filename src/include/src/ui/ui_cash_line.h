// UICashLine: makes a cash label answer a gain. Whoever owns the label keeps writing its text
// as before (the upgrade shop, the store); when a new text comes with more cash than the line
// last showed (a run paid out, a video's reward), the line counts up from the old amount to the
// new one and a few coins fly into it. The owner's own text is back on the label when the count
// ends. A drop in cash (a purchase) is shown as it comes.
//
// It watches from an object that is active from the scene's start (the label's may be hidden
// until the bar opens at the end of a run), so it knows the cash from before the payout.
//
// Scene settings: _label (the cash Label), _coins (a TokenFlight on the same canvas), _coinsFrom
// (where the coins start; the screen's centre when unset), _countSeconds (0.8).
#pragma once

#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"

namespace eng {
class TokenFlight;
}

namespace Tovani {

class UICashLine : public eng::Component {
 public:
  static void Describe(eng::Fields<UICashLine>& f);

  // Takes the cash and the text the line starts with.
  void OnStart() override;
  // Notices a new text from the owner; advances a count under way.
  void OnLateFrame() override;

  bool Counting() const { return _counting; }
  // What the count reads now (the cash itself when not counting).
  int ShownCash() const { return _shown; }

 private:
  // The owner wrote `text`: a gain starts the count and the coins.
  void Noticed(const std::string& text);
  void LaunchCoins();

  eng::Ref<eng::Label> _label;
  eng::Ref<eng::TokenFlight> _coins;
  eng::Ref<eng::SceneObject> _coinsFrom;
  float _countSeconds = 0.8f;

  std::string _ownerText;  // the text the owner last wrote
  std::string _written;    // the text the count last wrote
  int _cash = 0;           // the cash behind _ownerText
  int _from = 0;
  int _shown = 0;
  float _elapsed = 0.0f;
  bool _counting = false;
};

}  // namespace Tovani
