// Declared settings: how a component type tells the content loader what a file may set.
//
// Each component type declares its settings once, next to its members:
//
//   class Ball : public eng::Component {
//    public:
//     static void Describe(eng::Fields<Ball>& f) {
//       f("ballColors", &Ball::ballColors);
//       f("_shootingPower", &Ball::_shootingPower);
//       f.Enum("_kind", &Ball::_kind, {{"STRAIGHT", Kind::STRAIGHT}, {"LEFT", Kind::LEFT}});
//     }
//     ...
//   };
//   registry.Add<Ball>("Ball");
//
// A setting's value is parsed once when the file is read (errors are reported then, located by
// file and JSON path) and applied to every object built from it, after the code's defaults.
// Supported member types: int, float, bool, std::string, Vec2, Vec3, Color, enums (Enum),
// std::vector of any of these, Ref<SceneObject>, Ref<SomeComponent>, TemplateRef, and the types
// other modules add by specialising FieldCodec (sprites, sounds, button bindings, ...).
#pragma once

#include <cassert>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/blueprint.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/core/scene_object.h"

namespace eng {

// What a value's parser may ask of the loader while a file is read.
class ParseContext {
 public:
  virtual ~ParseContext() = default;
  // Reports an error at the value being parsed, e.g. Error("expected a number, got \"x\"").
  virtual void Error(std::string_view message) = 0;
  // The template of that name ("ball" for content/templates/ball.json); nullptr (reported) when
  // it cannot be read.
  virtual TemplateRef LoadTemplate(std::string_view name) = 0;
  // The content root, for modules that resolve asset files (art/, sounds/).
  virtual const std::filesystem::path& ContentRoot() const = 0;
  // Runs `parse` with the JSON path extended by `key` (an object key or an array index), so that
  // errors inside name the full path.
  virtual void Nested(std::string_view key, const std::function<void()>& parse) = 0;
};

// What a setter may ask while objects are built from a parsed file.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  // The object at a path of names from the blueprint's roots ("Cannon/Muzzle1"), or nullptr.
  virtual SceneObject* FindObject(std::string_view path) const = 0;
  // Reports a problem found while building (a reference that names no object).
  virtual void Error(std::string_view message) const = 0;
};

// ---- Built-in codecs --------------------------------------------------------------------

// True for a relative path that stays inside the content folder ("art/ball.svg"): not empty,
// not absolute, no ".." step. Asset paths come from files, so they must not reach elsewhere.
bool IsContentPath(std::string_view path);

// True when root/relative, every symbolic link on the way followed, still lies inside root: a
// link that leads out of the content folder would let a content file read any file of the
// machine. Parts that do not exist yet are judged as written.
bool ResolvesInsideRoot(const std::filesystem::path& root, const std::filesystem::path& relative);
inline constexpr const char* kLeavesContentRoot =
    "leads out of the content folder through a symbolic link";

// A short text of a value for messages: "fast" (quoted), 1.5, [1, 2] (long values cut short).
std::string DescribeJson(const Json& value);

// True for a string of names joined by '/' with no empty name ("Canvas/Menu/PlayButton").
bool IsObjectPath(const Json& value);
inline constexpr const char* kExpectedObjectPath =
    "expected an object path like \"Canvas/Menu/PlayButton\" or null, got ";

template <class V>
std::optional<Setter<V>> ConstantSetter(V value) {
  return Setter<V>([value = std::move(value)](V& target, const BuildContext&) { target = value; });
}

template <>
struct FieldCodec<bool> {
  static std::optional<Setter<bool>> Parse(const Json& j, ParseContext& ctx) {
    if (!j.is_boolean()) {
      ctx.Error("expected true or false, got " + DescribeJson(j));
      return std::nullopt;
    }
    return ConstantSetter(j.get<bool>());
  }
};

// An int is a number with no fractional part within the 32-bit range.
template <>
struct FieldCodec<int> {
  static std::optional<Setter<int>> Parse(const Json& j, ParseContext& ctx);
};

// A float is any number within the float range.
template <>
struct FieldCodec<float> {
  static std::optional<Setter<float>> Parse(const Json& j, ParseContext& ctx);
};

template <>
struct FieldCodec<std::string> {
  static std::optional<Setter<std::string>> Parse(const Json& j, ParseContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a string, got " + DescribeJson(j));
      return std::nullopt;
    }
    return ConstantSetter(j.get<std::string>());
  }
};

// A Vec2 is [x, y].
template <>
struct FieldCodec<Vec2> {
  static std::optional<Setter<Vec2>> Parse(const Json& j, ParseContext& ctx);
};

// A Vec3 is [x, y, z], or [x, y] with z = 0.
template <>
struct FieldCodec<Vec3> {
  static std::optional<Setter<Vec3>> Parse(const Json& j, ParseContext& ctx);
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with 0..255 channels.
template <>
struct FieldCodec<Color> {
  static std::optional<Setter<Color>> Parse(const Json& j, ParseContext& ctx);
};

template <>
struct FieldCodec<TemplateRef> {
  static std::optional<Setter<TemplateRef>> Parse(const Json& j, ParseContext& ctx) {
    if (j.is_null()) return ConstantSetter(TemplateRef{});
    if (!j.is_string()) {
      ctx.Error("expected a template name, got " + DescribeJson(j));
      return std::nullopt;
    }
    TemplateRef t = ctx.LoadTemplate(j.get<std::string>());
    if (t == nullptr) return std::nullopt;
    return ConstantSetter(std::move(t));
  }
};

// A reference to an object is its path of names from the file's roots, or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
  static std::optional<Setter<Ref<SceneObject>>> Parse(const Json& j, ParseContext& ctx);
};

// A reference to a component is the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::optional<Setter<Ref<T>>> Parse(const Json& j, ParseContext& ctx) {
    if (j.is_null()) return ConstantSetter(Ref<T>{});
    if (!IsObjectPath(j)) {
      ctx.Error(kExpectedObjectPath + DescribeJson(j));
      return std::nullopt;
    }
    return Setter<Ref<T>>([path = j.get<std::string>()](Ref<T>& target, const BuildContext& b) {
      SceneObject* object = b.FindObject(path);
      if (object == nullptr) {
        b.Error("no object at path \"" + path + "\"");
        return;
      }
      T* component = object->GetComponent<T>();
      if (component == nullptr) {
        b.Error("object \"" + path + "\" has no component of the referenced type");
        return;
      }
      target = Ref<T>(component);
    });
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static std::optional<Setter<std::vector<V>>> Parse(const Json& j, ParseContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, got " + DescribeJson(j));
      return std::nullopt;
    }
    std::vector<Setter<V>> items;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.Nested(std::to_string(i), [&] {
        auto item = FieldCodec<V>::Parse(j[i], ctx);
        if (item) {
          items.push_back(std::move(*item));
        } else {
          ok = false;
        }
      });
    }
    if (!ok) return std::nullopt;
    return Setter<std::vector<V>>(
        [items = std::move(items)](std::vector<V>& target, const BuildContext& b) {
          target.assign(items.size(), V{});
          for (std::size_t i = 0; i < items.size(); ++i) items[i](target[i], b);
        });
  }
};

// ---- Bounds -----------------------------------------------------------------------------

// The range a number setting must lie in, both ends included, checked as the file is read:
//   f("admobFillRate", &OfflineNetworks::admobFillRate, eng::Within{0.0, 1.0});
struct Within {
  double least;
  double most;
};

// Fine when the number j lies in `range`, else the error ("expected a number from 0 to 1, got 2";
// "a whole number" when `whole`).
Result<> CheckRange(const Json& j, const Within& range, bool whole);

// Every object a list of references names must carry a component of type I (a component class
// or an interface one implements), checked as the objects are built; a null entry is an error.
// `what` names such an object for the messages ("a settings toggle"):
//   f("_settignsChildren", &UISettingsButton::_settignsChildren,
//     eng::EachCarries<IUISettingsChild>{"a settings toggle (IUISettingsChild)"});
template <class I>
struct EachCarries {
  const char* what;
};

template <class I>
bool Carries(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (dynamic_cast<const I*>(component.get()) != nullptr) return true;
  }
  return false;
}

// ---- Declarations -----------------------------------------------------------------------

// One declared setting of a component type, its value parser bound to the member.
struct FieldSpec {
  std::string name;
  std::function<std::optional<Setter<Component>>(const Json&, ParseContext&)> parse;
};

template <class T>
class Fields {
 public:
  explicit Fields(std::vector<FieldSpec>& out) : out_(&out) {}

  // Declares the setting `name` for the member (of T or of one of its bases).
  template <class V, class B>
  requires std::is_base_of_v<B, T>
  void operator()(std::string name, V B::*member) {
    out_->push_back(
        {std::move(name),
         [member](const Json& j, ParseContext& ctx) -> std::optional<Setter<Component>> {
           auto setter = FieldCodec<V>::Parse(j, ctx);
           if (!setter) return std::nullopt;
           return Bind(member, std::move(*setter));
         }});
  }

  // Declares a number setting that must lie in `range`.
  template <class V, class B>
  requires std::is_base_of_v<B, T> &&(std::is_same_v<V, int> || std::is_same_v<V, float>)void
  operator()(std::string name, V B::*member, Within range) {
    out_->push_back(
        {std::move(name),
         [member, range](const Json& j, ParseContext& ctx) -> std::optional<Setter<Component>> {
           auto setter = FieldCodec<V>::Parse(j, ctx);
           if (!setter) return std::nullopt;
           if (const Result<> inside = CheckRange(j, range, std::is_same_v<V, int>); !inside) {
             ctx.Error(inside.Error().Message());
             return std::nullopt;
           }
           return Bind(member, std::move(*setter));
         }});
  }

  // Declares a list of object references each of which must carry an I.
  template <class I, class B>
  requires std::is_base_of_v<B, T>
  void operator()(std::string name, std::vector<Ref<SceneObject>> B::*member, EachCarries<I> need) {
    using List = std::vector<Ref<SceneObject>>;
    out_->push_back(
        {std::move(name),
         [member, need](const Json& j, ParseContext& ctx) -> std::optional<Setter<Component>> {
           bool ok = true;
           for (std::size_t i = 0; j.is_array() && i < j.size(); ++i) {
             if (!j[i].is_null()) continue;
             ctx.Nested(std::to_string(i), [&] {
               ctx.Error(std::string("expected the path of ") + need.what + ", got null");
             });
             ok = false;
           }
           auto setter = FieldCodec<List>::Parse(j, ctx);
           if (!setter || !ok) return std::nullopt;
           return Bind(member, Setter<List>([need, s = std::move(*setter)](List& list,
                                                                           const BuildContext& b) {
                         s(list, b);
                         for (std::size_t i = 0; i < list.size(); ++i) {
                           // An entry whose path names no object was reported by the codec.
                           const SceneObject* object = list[i].Get();
                           if (object == nullptr || Carries<I>(*object)) continue;
                           b.Error("entry " + std::to_string(i) + " (object \"" + object->Name() +
                                   "\") is not " + need.what);
                         }
                       }));
         }});
  }

  // Declares an enum setting; the file gives one of the names (or its integer value).
  template <class E, class B>
  requires std::is_base_of_v<B, T>
  void Enum(std::string name, E B::*member,
            std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, E>> table(values.begin(), values.end());
    out_->push_back(
        {std::move(name),
         [member, table](const Json& j, ParseContext& ctx) -> std::optional<Setter<Component>> {
           std::optional<E> value;
           for (const auto& [text, v] : table) {
             if ((j.is_string() && j.get<std::string>() == text) ||
                 (j.is_number_integer() && j.get<long long>() == static_cast<long long>(v))) {
               value = v;
             }
           }
           if (!value) {
             std::string names;
             for (const auto& entry : table) names += (names.empty() ? "" : ", ") + entry.first;
             ctx.Error("expected one of " + names + ", got " + DescribeJson(j));
             return std::nullopt;
           }
           return Setter<Component>([member, v = *value](Component& c, const BuildContext&) {
             static_cast<T&>(c).*member = v;
           });
         }});
  }

 private:
  // The setter of a member's value as the setter of the component that holds it.
  template <class V, class B>
  static Setter<Component> Bind(V B::*member, Setter<V> setter) {
    return Setter<Component>([member, s = std::move(setter)](Component& c, const BuildContext& b) {
      s(static_cast<T&>(c).*member, b);
    });
  }

  std::vector<FieldSpec>* out_;
};

// A registered component type: how to make one, which settings it has and, for a type that is
// reused, how to reset one.
struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldSpec> fields;
  ComponentReset reset = nullptr;

  const FieldSpec* FindField(std::string_view field) const {
    for (const FieldSpec& f : fields) {
      if (f.name == field) return &f;
    }
    return nullptr;
  }
};

template <class T>
concept Describable = requires(Fields<T>& f) {
  T::Describe(f);
};

// A type that declares its own ResetForReuse (see ResetToNew). One inherited from a base would
// reset the base's part alone, so it does not count.
template <class T>
concept Reusable = requires {
  requires std::is_same_v<decltype(&T::ResetForReuse), void (T::*)()>;
};

// The component types content files may name.
class ComponentRegistry {
 public:
  // Registers T under `name`, with the settings its static Describe declares (if it has one).
  template <class T>
  void Add(std::string name) {
    assert(Find(name) == nullptr && "component type registered twice");
    ComponentType type;
    type.name = name;
    type.create = [] { return std::make_unique<T>(); };
    if constexpr (Reusable<T>) {
      type.reset = [](Component& c) { static_cast<T&>(c).ResetForReuse(); };
    }
    if constexpr (Describable<T>) {
      Fields<T> fields(type.fields);
      T::Describe(fields);
    }
    types_.push_back(std::move(type));
  }
  // The type registered under `name`, or nullptr.
  const ComponentType* Find(std::string_view name) const {
    for (const ComponentType& t : types_) {
      if (t.name == name) return &t;
    }
    return nullptr;
  }
  const std::vector<ComponentType>& Types() const { return types_; }

 private:
  std::vector<ComponentType> types_;
};

}  // namespace eng
