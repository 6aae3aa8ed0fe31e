// TokenFlight: a handful of tokens (coins) that fly one after another from one place on screen
// to another along a bowed path, and vanish as they arrive.
//
//   flight->Launch(*ui.ScreenRectOf(button), *ui.ScreenRectOf(cashLine));
//
// The tokens are its object's children, each with a RectTransform and an Image, made in content
// (so a flight allocates nothing); its own rect should cover the canvas. A token at rest is drawn
// fully transparent, which draws nothing. The paths follow a fixed pattern, no random draws.
//
// Content settings: "duration" (seconds one token flies, 0.5), "stagger" (seconds between two
// tokens' starts, 0.06), "bow" (how far the path bends, as a fraction of its length, 0.2).
#pragma once

#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class Image;
class RectTransform;

class TokenFlight : public Component {
 public:
  static void Describe(Fields<TokenFlight>& f);

  // Sends every token from the centre of `from` to the centre of `to` (screen pixels, as
  // RectTransform::ScreenRect gives them); a flight under way starts again.
  void Launch(const ScreenRect& from, const ScreenRect& to);
  bool Flying() const { return flying_; }
  // Seconds from a launch until the last token lands.
  float FlightSeconds() const;

  // Finds the tokens and hides them.
  void OnStart() override;
  void OnFrame() override;

 private:
  struct Token {
    RectTransform* rect = nullptr;
    Image* image = nullptr;
  };
  void FindTokens();
  void Show(const Token& token, bool shown);
  // Where token `i` is `t` (0..1) of the way along its path, in canvas units from the top left
  // of this object's rect, y up.
  Vec2 PathPoint(std::size_t i, float t) const;

  float duration_ = 0.5f;
  float stagger_ = 0.06f;
  float bow_ = 0.2f;
  std::vector<Token> tokens_;
  bool found_ = false;
  Vec2 from_;
  Vec2 to_;
  float elapsed_ = 0.0f;
  bool flying_ = false;
};

}  // namespace eng
