// Reads the inline "controller" object of an Animator, reporting each fault at its JSON path.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/anim/animator_controller.h"

namespace eng {
namespace {

// Key values are plain constants; their setters never look anything up.
class NoObjects : public BuildContext {
 public:
  SceneObject* FindObject(std::string_view) const override { return nullptr; }
  void Error(std::string_view) const override {}
};

// Parses a value with the content module's own codec, so numbers, vectors and colours read the
// same as anywhere else in a file.
template <class V>
std::optional<V> ParseConstant(const Json& j, ParseContext& ctx) {
  auto setter = FieldCodec<V>::Parse(j, ctx);
  if (!setter) return std::nullopt;
  V value{};
  (*setter)(value, NoObjects{});
  return value;
}

std::optional<AnimProperty> PropertyNamed(std::string_view name) {
  if (name == "offset") return AnimProperty::Offset;
  if (name == "scale") return AnimProperty::Scale;
  if (name == "alpha") return AnimProperty::Alpha;
  if (name == "tint") return AnimProperty::Tint;
  if (name == "active") return AnimProperty::Active;
  return std::nullopt;
}

class ControllerParser {
 public:
  explicit ControllerParser(ParseContext& ctx) : ctx_(ctx) {}

  ControllerRef Parse(const Json& j) {
    if (!j.is_object()) {
      Fail("expected a controller object, got " + DescribeJson(j));
      return nullptr;
    }
    for (const auto& [key, value] : j.items()) {
      if (key != "parameters" && key != "defaultState" && key != "states" && key != "transitions") {
        At(key,
           [&] { Fail("unknown key (expected parameters, defaultState, states, transitions)"); });
      }
    }
    auto controller = std::make_shared<AnimatorController>();
    if (j.contains("parameters"))
      At("parameters", [&] { Parameters(j["parameters"], *controller); });
    if (!j.contains("states")) {
      Fail("missing \"states\"");
    } else {
      At("states", [&] { States(j["states"], *controller); });
    }
    if (!j.contains("defaultState")) {
      Fail("missing \"defaultState\"");
    } else {
      At("defaultState", [&] {
        if (auto index = StateIndex(j["defaultState"], *controller)) {
          controller->defaultState = *index;
        }
      });
    }
    if (j.contains("transitions")) {
      At("transitions", [&] { Transitions(j["transitions"], *controller); });
    }
    if (!ok_) return nullptr;
    return controller;
  }

 private:
  void Fail(const std::string& message) {
    ctx_.Error(message);
    ok_ = false;
  }
  void At(std::string_view key, const std::function<void()>& parse) { ctx_.Nested(key, parse); }

  void Parameters(const Json& j, AnimatorController& c) {
    if (!j.is_array()) return Fail("expected a list of parameter names, got " + DescribeJson(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
      At(std::to_string(i), [&] {
        if (!j[i].is_string() || j[i].get<std::string>().empty()) {
          return Fail("expected a parameter name, got " + DescribeJson(j[i]));
        }
        const std::string name = j[i].get<std::string>();
        if (c.FindParameter(name)) return Fail("parameter \"" + name + "\" is declared twice");
        c.parameters.push_back(name);
      });
    }
  }

  void States(const Json& j, AnimatorController& c) {
    if (!j.is_object() || j.empty()) {
      return Fail("expected an object of named states, got " + DescribeJson(j));
    }
    for (const auto& [name, value] : j.items()) {
      At(name, [&, &stateName = name, &stateJson = value] {
        // A faulty state is kept, so that references to it do not report it again.
        AnimState state;
        state.name = stateName;
        State(stateJson, state);
        c.states.push_back(std::move(state));
      });
    }
  }

  void State(const Json& j, AnimState& state) {
    if (!j.is_object()) return Fail("expected a state object, got " + DescribeJson(j));
    std::optional<float> duration;
    for (const auto& [key, value] : j.items()) {
      At(key, [&, &k = key, &v = value] {
        if (k == "duration") {
          if (!v.is_number() || v.get<double>() < 0.0) {
            return Fail("expected a duration of 0 seconds or more, got " + DescribeJson(v));
          }
          duration = v.get<float>();
        } else if (k == "loop") {
          if (!v.is_boolean()) return Fail("expected true or false, got " + DescribeJson(v));
          state.loop = v.get<bool>();
        } else if (k == "tracks") {
          if (!v.is_array()) return Fail("expected a list of tracks, got " + DescribeJson(v));
          for (std::size_t i = 0; i < v.size(); ++i) {
            At(std::to_string(i), [&] {
              AnimTrack track;
              if (Track(v[i], track)) state.tracks.push_back(std::move(track));
            });
          }
        } else {
          Fail("unknown key (expected duration, loop, tracks)");
        }
      });
    }
    float lastKey = 0.0f;
    for (const AnimTrack& t : state.tracks) lastKey = std::max(lastKey, t.keys.back().time);
    state.duration = duration.value_or(lastKey);
  }

  bool Track(const Json& j, AnimTrack& track) {
    if (!j.is_object()) {
      Fail("expected a track object, got " + DescribeJson(j));
      return false;
    }
    for (const auto& [key, value] : j.items()) {
      if (key != "property" && key != "keys" && key != "ease") {
        At(key, [&] { Fail("unknown key (expected property, keys, ease)"); });
        return false;
      }
    }
    if (!j.contains("property")) {
      Fail("missing \"property\"");
      return false;
    }
    bool good = true;
    At("property", [&] {
      const Json& p = j["property"];
      auto property = p.is_string() ? PropertyNamed(p.get<std::string>()) : std::nullopt;
      if (!property) {
        good = false;
        return Fail("expected one of offset, scale, alpha, tint, active, got " + DescribeJson(p));
      }
      track.property = *property;
    });
    if (!good) return false;
    if (j.contains("ease")) {
      At("ease", [&] {
        const Json& e = j["ease"];
        auto ease = e.is_string() ? EaseNamed(e.get<std::string>()) : std::nullopt;
        if (!ease) {
          good = false;
          return Fail("expected one of linear, inOut, out, in, back, got " + DescribeJson(e));
        }
        track.ease = *ease;
      });
    }
    if (!j.contains("keys")) {
      Fail("missing \"keys\"");
      return false;
    }
    At("keys", [&] { good = Keys(j["keys"], track) && good; });
    return good;
  }

  bool Keys(const Json& j, AnimTrack& track) {
    if (!j.is_array() || j.empty()) {
      Fail("expected a non-empty list of [time, value] keys, got " + DescribeJson(j));
      return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      At(std::to_string(i), [&] {
        const Json& k = j[i];
        if (!k.is_array() || k.size() != 2) {
          good = false;
          return Fail("expected [time, value], got " + DescribeJson(k));
        }
        AnimKey key;
        At("0", [&] {
          if (!k[0].is_number() || k[0].get<double>() < 0.0) {
            good = false;
            return Fail("expected a time of 0 seconds or more, got " + DescribeJson(k[0]));
          }
          key.time = k[0].get<float>();
          if (!track.keys.empty() && key.time < track.keys.back().time) {
            good = false;
            Fail("keys must be in time order");
          }
        });
        At("1", [&] {
          if (auto value = Value(k[1], track.property)) {
            key.value = *value;
          } else {
            good = false;
          }
        });
        if (good) track.keys.push_back(key);
      });
    }
    return good;
  }

  std::optional<AnimValue> Value(const Json& j, AnimProperty property) {
    switch (property) {
      case AnimProperty::Offset:
      case AnimProperty::Scale:
        if (auto v = ParseConstant<Vec2>(j, ctx_)) return AnimValue{v->x, v->y, 0.0f, 0.0f};
        break;
      case AnimProperty::Alpha:
        if (auto v = ParseConstant<float>(j, ctx_)) return AnimValue{*v, 0.0f, 0.0f, 0.0f};
        break;
      case AnimProperty::Tint:
        if (auto v = ParseConstant<Color>(j, ctx_)) {
          return AnimValue{static_cast<float>(v->r), static_cast<float>(v->g),
                           static_cast<float>(v->b), static_cast<float>(v->a)};
        }
        break;
      case AnimProperty::Active:
        if (auto v = ParseConstant<bool>(j, ctx_)) return AnimValue{*v ? 1.0f : 0.0f, 0, 0, 0};
        break;
    }
    ok_ = false;
    return std::nullopt;
  }

  // The index of the state a name gives, or nullopt (reported).
  std::optional<int> StateIndex(const Json& j, const AnimatorController& c) {
    if (!j.is_string()) {
      Fail("expected a state name, got " + DescribeJson(j));
      return std::nullopt;
    }
    const std::string name = j.get<std::string>();
    auto index = c.FindState(name);
    if (!index) Fail("no state named \"" + name + "\"");
    return index;
  }

  void Transitions(const Json& j, AnimatorController& c) {
    if (!j.is_array()) return Fail("expected a list of transitions, got " + DescribeJson(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
      At(std::to_string(i), [&] {
        const Json& t = j[i];
        if (!t.is_object()) return Fail("expected a transition object, got " + DescribeJson(t));
        for (const auto& [key, value] : t.items()) {
          if (key != "from" && key != "to" && key != "when") {
            At(key, [&] { Fail("unknown key (expected from, to, when)"); });
          }
        }
        AnimTransition transition;
        bool good = true;
        if (!t.contains("from") || !t.contains("to")) {
          return Fail("a transition needs \"from\" and \"to\"");
        }
        At("from", [&] {
          const Json& from = t["from"];
          if (from.is_string() && from.get<std::string>() == "*") return;  // from any state
          if (auto index = StateIndex(from, c)) {
            transition.from = *index;
          } else {
            good = false;
          }
        });
        At("to", [&] {
          auto to = StateIndex(t["to"], c);
          if (to) {
            transition.to = *to;
          } else {
            good = false;
          }
        });
        if (t.contains("when")) At("when", [&] { good = When(t["when"], c, transition) && good; });
        if (good) c.transitions.push_back(std::move(transition));
      });
    }
  }

  bool When(const Json& j, const AnimatorController& c, AnimTransition& transition) {
    if (!j.is_object()) {
      Fail("expected {\"Parameter\": true | false, ...}, got " + DescribeJson(j));
      return false;
    }
    bool good = true;
    for (const auto& [name, value] : j.items()) {
      At(name, [&, &n = name, &v = value] {
        auto parameter = c.FindParameter(n);
        if (!parameter) {
          good = false;
          return Fail("no parameter named \"" + n + "\"");
        }
        if (!v.is_boolean()) {
          good = false;
          return Fail("expected true or false, got " + DescribeJson(v));
        }
        transition.when.push_back({*parameter, v.get<bool>()});
      });
    }
    return good;
  }

  ParseContext& ctx_;
  bool ok_ = true;
};

}  // namespace

ControllerRef ParseController(const Json& j, ParseContext& ctx) {
  return ControllerParser(ctx).Parse(j);
}

std::optional<Setter<ControllerRef>> FieldCodec<ControllerRef>::Parse(const Json& j,
                                                                      ParseContext& ctx) {
  if (j.is_null()) return ConstantSetter(ControllerRef{});
  ControllerRef controller = ParseController(j, ctx);
  if (controller == nullptr) return std::nullopt;
  return ConstantSetter(std::move(controller));
}

}  // namespace eng
