// AnimatorController: the states an Animator plays and when it moves between them.
//
// In a content file it is the Animator's "controller" setting, written inline:
//
//   {"parameters": ["IsShown"],
//    "defaultState": "Hidden",
//    "states": {
//      "Hidden": {"duration": 0, "tracks": [{"property": "active", "keys": [[0, false]]}]},
//      "Shown": {"duration": 0.3, "loop": false, "tracks": [
//        {"property": "active", "keys": [[0, true]]},
//        {"property": "scale", "keys": [[0, [0.5, 0.5]], [0.3, [1, 1]]], "ease": "back"},
//        {"property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}},
//    "transitions": [{"from": "*", "to": "Shown", "when": {"IsShown": true}},
//                    {"from": "Shown", "to": "Hidden", "when": {"IsShown": false}}]}
//
// Parameters are booleans, false at the start. A track animates one property with keys
// [time, value] in seconds of the state; between keys the value follows the track's ease
// ("linear" by default), before the first key it is the first key's and after the last the
// last's. Properties:
//   offset  [x, y] added to the object's position at the Animator's start (the anchoredPosition
//           of a UI object, the local position otherwise)
//   scale   [x, y] the local scale
//   alpha   a number multiplying the alpha of every Image, Label and SpriteDisplay on the object
//           and below it
//   tint    a colour for the object's Image or SpriteDisplay
//   active  true/false for the object's children (the object itself keeps animating); it steps,
//           it does not ease
// A state's "duration" defaults to its last key's time; a looping state starts over after it.
// A property the current state has no track for keeps its last value.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/content/fields.h"

namespace eng {

enum class AnimProperty { Offset, Scale, Alpha, Tint, Active };

// A key's value: x, y for offset and scale; the number in [0] for alpha and active (0 or 1);
// r, g, b, a (0..255) for tint.
using AnimValue = std::array<float, 4>;

struct AnimKey {
  float time = 0.0f;
  AnimValue value{};
};

struct AnimTrack {
  AnimProperty property = AnimProperty::Alpha;
  Ease ease = Ease::Linear;
  std::vector<AnimKey> keys;  // by time; at least one

  // The value at `time` seconds into the state.
  AnimValue Sample(float time) const;
};

struct AnimState {
  std::string name;
  float duration = 0.0f;
  bool loop = false;
  std::vector<AnimTrack> tracks;

  // Seconds into the state that `elapsed` seconds of play show: wrapped when looping, else held
  // at the end.
  float LocalTime(float elapsed) const;
};

struct AnimCondition {
  int parameter = 0;
  bool value = false;
};

struct AnimTransition {
  std::optional<int> from;  // nullopt: from any state
  int to = 0;
  std::vector<AnimCondition> when;  // all must hold; none: always
};

struct AnimatorController {
  std::vector<std::string> parameters;
  std::vector<AnimState> states;
  int defaultState = 0;
  std::vector<AnimTransition> transitions;

  // Indexes by name, or nullopt.
  std::optional<int> FindState(std::string_view name) const;
  std::optional<int> FindParameter(std::string_view name) const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

// Content value: the inline controller object above, or null for none. Errors name the JSON
// path of the faulty part.
template <>
struct FieldCodec<ControllerRef> {
  static std::optional<Setter<ControllerRef>> Parse(const Json& j, ParseContext& ctx);
};

// Parses a controller outside a content file (tests, tools); the errors go to `ctx`.
ControllerRef ParseController(const Json& j, ParseContext& ctx);

}  // namespace eng
