#include "engine/ui/button_binding.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {
namespace {

Component* FirstExposing(const SceneObject& object, std::string_view method) {
  for (const auto& component : object.Components()) {
    if (component->HasMethod(method)) return component.get();
  }
  return nullptr;
}

}  // namespace

bool ButtonBinding::Call() const {
  SceneObject* object = target.Get();
  if (object == nullptr) {
    log::Get("ui").warn("button binding \"{}\": its target object is gone", method);
    return false;
  }
  Component* component = FirstExposing(*object, method);
  if (component == nullptr) {
    log::Get("ui").warn("button binding: no component of \"{}\" exposes \"{}\"", object->Name(),
                        method);
    return false;
  }
  return component->Invoke(method, arg);
}

std::optional<Setter<ButtonBinding>> FieldCodec<ButtonBinding>::Parse(const Json& j,
                                                                      ParseContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected {\"target\": ..., \"method\": ...}, got " + DescribeJson(j));
    return std::nullopt;
  }
  bool ok = true;
  std::string path;
  std::string method;
  std::optional<int> arg;
  // Named variables, not a structured binding: clang 14 cannot capture bindings in a lambda.
  for (const auto& item : j.items()) {
    const auto& key = item.key();
    const auto& value = item.value();
    ctx.Nested(key, [&] {
      if (key == "target" || key == "method") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          ctx.Error("expected a non-empty string, got " + DescribeJson(value));
          ok = false;
          return;
        }
        (key == "target" ? path : method) = value.get<std::string>();
      } else if (key == "arg") {
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                              : value.is_number_integer() &&
                                    value.get<std::int64_t>() >= INT32_MIN &&
                                    value.get<std::int64_t>() <= INT32_MAX;
        if (!fits) {
          ctx.Error("expected a 32-bit integer, got " + DescribeJson(value));
          ok = false;
          return;
        }
        arg = static_cast<int>(value.get<std::int64_t>());
      } else {
        ctx.Error("unknown key (expected target, method or arg)");
        ok = false;
      }
    });
  }
  if (ok && path.empty()) {
    ctx.Error("missing \"target\"");
    ok = false;
  }
  if (ok && method.empty()) {
    ctx.Error("missing \"method\"");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return Setter<ButtonBinding>([path, method, arg](ButtonBinding& binding, const BuildContext& b) {
    binding.method = method;
    binding.arg = arg;
    binding.target = Ref<SceneObject>();
    SceneObject* object = b.FindObject(path);
    if (object == nullptr) {
      b.Error("no object at path \"" + path + "\"");
      return;
    }
    const Component* component = FirstExposing(*object, method);
    if (component == nullptr) {
      b.Error("no component of \"" + path + "\" exposes a method \"" + method + "\"");
      return;
    }
    if (const Result<> fits = component->CheckArgument(method, arg); !fits) {
      b.Error("\"" + method + "\" of \"" + path + "\": " + fits.Error().Message());
      return;
    }
    binding.target = Ref<SceneObject>(object);
  });
}

}  // namespace eng
