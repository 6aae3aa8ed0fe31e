// ButtonBinding: one call a Button makes when clicked.
//
// In a content file:
//   "onClick": [{"target": "Canvas/Menu", "method": "PlayButton"},
//               {"target": "Shop", "method": "Buy", "arg": 3}]
// The target is an object path from the file's roots; the call goes to the first component of
// that object that exposes the method (Component::Expose). A target that is missing, or has no
// component exposing the method, is reported when the file's objects are built.
#pragma once

#include <optional>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"

namespace eng {

struct ButtonBinding {
  Ref<SceneObject> target;
  std::string method;
  std::optional<int> arg;

  // Calls the method on the first component of the target that exposes it. False (logged) when
  // the target is gone or nothing on it exposes the method.
  bool Call() const;
};

template <>
struct FieldCodec<ButtonBinding> {
  static std::optional<Setter<ButtonBinding>> Parse(const Json& j, ParseContext& ctx);
};

}  // namespace eng
