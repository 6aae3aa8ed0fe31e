#include "engine/content/internal/blueprint_compiler.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Value setters that hold constants do not look at the build; this stands in for one.
class NoBuild final : public BuildContext {
 public:
  SceneObject* FindObject(std::string_view) const override { return nullptr; }
  void Error(std::string_view) const override {}
};

// Reads one value with a setting's codec and stores it in `out` (left alone on an error).
template <class V>
void ReadInto(const OrderedJson& value, V& out, ParseContext& context) {
  if (std::optional<Setter<V>> setter = FieldCodec<V>::Parse(Json(value), context)) {
    (*setter)(out, NoBuild{});
  }
}

// An object's scale reaches physics and the rasteriser as a multiplier of every size below it;
// past this a fitted collider or a drawn sprite is nothing either can handle.
constexpr float kMaxScale = 1000.0f;

void ReadScale(const OrderedJson& value, Vec3& out, ParseContext& context) {
  std::optional<Setter<Vec3>> setter = FieldCodec<Vec3>::Parse(Json(value), context);
  if (!setter) return;
  Vec3 scale;
  (*setter)(scale, NoBuild{});
  if (value.size() == 2) scale.z = 1.0f;
  for (const float part : {scale.x, scale.y, scale.z}) {
    if (!(std::fabs(part) <= kMaxScale)) {
      context.Error("expected a scale with every part from -1000 to 1000, got " +
                    DescribeJson(Json(value)));
      return;
    }
  }
  out = scale;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The plans of the template a "base" or "template" key names; nullopt (reported) when it
// cannot be read.
std::optional<std::vector<ObjectPlan>> TemplatePlans(const OrderedJson& name,
                                                     FileParseContext& context) {
  if (!name.is_string()) {
    context.Error("expected a template name, got " + DescribeJson(Json(name)));
    return std::nullopt;
  }
  const std::size_t errorsBefore = context.ErrorCount();
  const TemplateRef loaded = context.LoadTemplate(name.get_ref<const std::string&>());
  const auto* compiled = dynamic_cast<const CompiledBlueprint*>(loaded.get());
  if (compiled != nullptr) return compiled->Objects();
  if (context.ErrorCount() == errorsBefore) {
    context.Error("template " + DescribeJson(Json(name)) + " cannot be copied");
  }
  return std::nullopt;
}

class Compiler {
 public:
  Compiler(const ComponentRegistry& registry, FileParseContext& context)
      : registry_(registry), context_(context) {}

  // Starts from the plans of a base template, which the file's object then overrides.
  Compiler(const ComponentRegistry& registry, FileParseContext& context,
           std::vector<ObjectPlan> base)
      : registry_(registry), context_(context), plans_(std::move(base)) {}

  // Adds the object and its children to the plans, parents first. An object with a "template"
  // key is an instance: the template's objects, overridden by the entry's other keys.
  void CompileObject(const OrderedJson& j, int parent) {
    if (!j.is_object()) {
      context_.Error("expected an object {\"name\": ...}, got " + DescribeJson(Json(j)));
      return;
    }
    const std::size_t index = plans_.size();
    if (j.contains("template")) {
      PlaceInstance(j, parent);
      return;
    }
    plans_.emplace_back().parent = parent;
    ApplyObject(j, index, Apply::kNew);
  }

  // Applies an override to the object planned at `index` (a base template's root): its keys
  // replace the base's, a component overrides the base's first component of its type (or is
  // added), a child overrides the base's child of its name (or is added).
  void OverrideObject(const OrderedJson& j, std::size_t index) {
    if (!j.is_object()) {
      context_.Error("expected an object {...} of overrides, got " + DescribeJson(Json(j)));
      return;
    }
    ApplyObject(j, index, Apply::kOverride);
  }

  // Each element of a JSON list of objects, under `parent`.
  void CompileList(const OrderedJson& list, const char* what, int parent) {
    if (!list.is_array()) {
      context_.Error(std::string("expected a list of ") + what + ", got " +
                     DescribeJson(Json(list)));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      context_.Nested(std::to_string(i), [&] { CompileObject(list[i], parent); });
    }
  }

  std::vector<ObjectPlan> TakePlans() { return std::move(plans_); }

 private:
  // How an object entry's keys apply: to a new object, or over a base's or a template's root.
  enum class Apply { kNew, kOverride, kInstance };

  // Appends the objects of the template an instance names, its root under `parent`, and
  // applies the entry's other keys to that root.
  void PlaceInstance(const OrderedJson& j, int parent) {
    std::optional<std::vector<ObjectPlan>> objects;
    context_.Nested("template", [&] { objects = TemplatePlans(j["template"], context_); });
    if (!objects) return;
    const std::size_t index = plans_.size();
    for (ObjectPlan& plan : *objects) {
      plan.parent = plan.parent < 0 ? parent : plan.parent + static_cast<int>(index);
      for (ComponentPlan& component : plan.components) {
        for (SettingPlan& setting : component.settings) setting.rootIndex += index;
      }
      plans_.push_back(std::move(plan));
    }
    ApplyObject(j, index, Apply::kInstance);
  }

  void ApplyObject(const OrderedJson& j, std::size_t index, Apply apply) {
    const bool override = apply != Apply::kNew;
    bool named = override;
    // Named variables, not a structured binding: clang 14 cannot capture bindings in a lambda.
    for (const auto& item : j.items()) {
      const auto& key = item.key();
      const auto& value = item.value();
      if (key == "template" && apply == Apply::kInstance) continue;
      context_.Nested(key, [&] {
        if (key == "name") {
          named = true;
          if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
              value.get_ref<const std::string&>().find('/') == std::string::npos) {
            plans_[index].name = value.get<std::string>();
          } else {
            context_.Error("expected a non-empty name with no '/', got " +
                           DescribeJson(Json(value)));
          }
        } else if (key == "tag") {
          ReadInto(value, plans_[index].tag, context_);
        } else if (key == "active") {
          ReadInto(value, plans_[index].active, context_);
        } else if (key == "position") {
          ReadInto(value, plans_[index].position, context_);
        } else if (key == "rotation") {
          ReadInto(value, plans_[index].rotation, context_);
        } else if (key == "scale") {
          ReadScale(value, plans_[index].scale, context_);
        } else if (key == "components") {
          for (ComponentPlan& plan : CompileComponents(value)) {
            ComponentPlan* same = override ? FindComponent(index, plan.type) : nullptr;
            if (same == nullptr) {
              plans_[index].components.push_back(std::move(plan));
            } else {
              for (SettingPlan& s : plan.settings) same->settings.push_back(std::move(s));
            }
          }
        } else if (key == "children") {
          if (override) {
            OverrideChildren(value, index);
          } else {
            CompileList(value, "objects", static_cast<int>(index));
          }
        } else {
          context_.Error(
              "unknown object key; expected one of name, template, tag, active, position, "
              "rotation, "
              "scale, components, children");
        }
      });
    }
    if (!named) context_.Error("missing \"name\"");
  }

  ComponentPlan* FindComponent(std::size_t index, const std::string& type) {
    for (ComponentPlan& plan : plans_[index].components) {
      if (plan.type == type) return &plan;
    }
    return nullptr;
  }

  // Children of an override: each overrides the object's child of the same name, or is new.
  void OverrideChildren(const OrderedJson& list, std::size_t parent) {
    if (!list.is_array()) {
      context_.Error("expected a list of objects, got " + DescribeJson(Json(list)));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      context_.Nested(std::to_string(i), [&] {
        const OrderedJson& child = list[i];
        std::optional<std::size_t> same;
        if (child.is_object() && child.contains("name") && child["name"].is_string()) {
          for (std::size_t k = parent + 1; k < plans_.size() && !same; ++k) {
            if (plans_[k].parent == static_cast<int>(parent) &&
                plans_[k].name == child["name"].get_ref<const std::string&>()) {
              same = k;
            }
          }
        }
        if (same) {
          OverrideObject(child, *same);
        } else {
          CompileObject(child, static_cast<int>(parent));
        }
      });
    }
  }

  std::vector<ComponentPlan> CompileComponents(const OrderedJson& list) {
    std::vector<ComponentPlan> out;
    if (!list.is_array()) {
      context_.Error("expected a list of components, got " + DescribeJson(Json(list)));
      return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      context_.Nested(std::to_string(i), [&] {
        if (std::optional<ComponentPlan> plan = CompileComponent(list[i])) {
          out.push_back(std::move(*plan));
        }
      });
    }
    return out;
  }

  std::optional<ComponentPlan> CompileComponent(const OrderedJson& j) {
    if (!j.is_object()) {
      context_.Error("expected a component {\"type\": ...}, got " + DescribeJson(Json(j)));
      return std::nullopt;
    }
    const auto typeKey = j.find("type");
    if (typeKey == j.end()) {
      context_.Error("missing \"type\"");
      return std::nullopt;
    }
    const ComponentType* type = nullptr;
    context_.Nested("type", [&] {
      if (!typeKey->is_string()) {
        context_.Error("expected a component type name, got " + DescribeJson(Json(*typeKey)));
        return;
      }
      type = registry_.Find(typeKey->get_ref<const std::string&>());
      if (type == nullptr) context_.Error("unknown component type " + DescribeJson(Json(*typeKey)));
    });
    if (type == nullptr) return std::nullopt;

    ComponentPlan plan{type->name, type->create, {}, type->reset};
    bool ok = true;
    // Named variables for the lambda, as in CompileObject.
    for (const auto& item : j.items()) {
      const auto& key = item.key();
      const auto& value = item.value();
      if (key == "type") continue;
      context_.Nested(key, [&] {
        if (std::optional<SettingPlan> setting = CompileSetting(*type, key, value)) {
          plan.settings.push_back(std::move(*setting));
        } else {
          ok = false;
        }
      });
    }
    if (!ok) return std::nullopt;
    return plan;
  }

  std::optional<SettingPlan> CompileSetting(const ComponentType& type, const std::string& key,
                                            const OrderedJson& value) {
    const FieldSpec* field = type.FindField(key);
    if (field == nullptr) {
      std::vector<std::string> names;
      for (const FieldSpec& f : type.fields) names.push_back(f.name);
      context_.Error(type.name + " has no setting \"" + key + "\"; " +
                     (names.empty() ? "it has no settings" : "its settings: " + Join(names)));
      return std::nullopt;
    }
    const std::size_t errorsBefore = context_.ErrorCount();
    try {
      std::optional<Setter<Component>> setter = field->parse(Json(value), context_);
      if (setter) return SettingPlan{context_.Location(), std::move(*setter), {}};
      // A parser that fails must say why; make sure the file does not pass silently.
      if (context_.ErrorCount() == errorsBefore)
        context_.Error("invalid value " + DescribeJson(Json(value)));
    } catch (const std::exception& e) {
      context_.Error(std::string("cannot read the value: ") + e.what());
    }
    return std::nullopt;
  }

  const ComponentRegistry& registry_;
  FileParseContext& context_;
  std::vector<ObjectPlan> plans_;
};

// Reports every top-level key other than `only` (and `optional`, if given); true when `only` is
// present.
bool CheckDocument(const OrderedJson& document, const std::string& only, const char* shape,
                   FileParseContext& context, const std::string& optional = {}) {
  if (!document.is_object()) {
    context.Error(std::string("expected ") + shape + ", got " + DescribeJson(Json(document)));
    return false;
  }
  const std::string expected =
      optional.empty() ? "only \"" + only + "\"" : "\"" + only + "\" and \"" + optional + "\"";
  for (const auto& [key, value] : document.items()) {
    if (key == only || (!optional.empty() && key == optional)) continue;
    context.Nested(key, [&] { context.Error("unknown key; expected " + expected); });
  }
  if (!document.contains(only)) {
    context.Error("missing \"" + only + "\"");
    return false;
  }
  return true;
}

std::shared_ptr<const CompiledBlueprint> Finish(Compiler& compiler, FileParseContext& context,
                                                std::size_t errorsBefore, bool isTemplate) {
  std::vector<ObjectPlan> plans = compiler.TakePlans();
  if (context.ErrorCount() != errorsBefore) return nullptr;
  if (isTemplate) {
    // This file's settings name paths from its root's name; a base's keep the base's.
    for (ObjectPlan& object : plans) {
      for (ComponentPlan& component : object.components) {
        for (SettingPlan& setting : component.settings) {
          if (setting.root.empty()) setting.root = plans.front().name;
        }
      }
    }
  }
  return std::make_shared<const CompiledBlueprint>(context.Source(), std::move(plans), isTemplate);
}

}  // namespace

std::shared_ptr<const CompiledBlueprint> CompileScene(const OrderedJson& document,
                                                      const ComponentRegistry& registry,
                                                      FileParseContext& context) {
  const std::size_t errorsBefore = context.ErrorCount();
  Compiler compiler(registry, context);
  if (CheckDocument(document, "objects", "{\"objects\": [...]}", context)) {
    context.Nested("objects", [&] { compiler.CompileList(document["objects"], "objects", -1); });
  }
  return Finish(compiler, context, errorsBefore, false);
}

std::shared_ptr<const CompiledBlueprint> CompileTemplate(const OrderedJson& document,
                                                         const ComponentRegistry& registry,
                                                         FileParseContext& context) {
  const std::size_t errorsBefore = context.ErrorCount();
  if (!CheckDocument(document, "object", "{\"object\": {...}}", context, "base")) return nullptr;
  if (!document.contains("base")) {
    Compiler compiler(registry, context);
    context.Nested("object", [&] { compiler.CompileObject(document["object"], -1); });
    return Finish(compiler, context, errorsBefore, true);
  }
  // {"base": "ball", "object": {...}}: the base template's plans, then this file's overrides.
  std::optional<std::vector<ObjectPlan>> base;
  context.Nested("base", [&] { base = TemplatePlans(document["base"], context); });
  if (!base) return nullptr;
  Compiler compiler(registry, context, std::move(*base));
  context.Nested("object", [&] { compiler.OverrideObject(document["object"], 0); });
  return Finish(compiler, context, errorsBefore, true);
}

}  // namespace eng
