// Button bindings in content: how they read, how they are checked when objects are built.
#include "engine/ui/button_binding.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/content/file_parse_context.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/register_ui.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

// Finds objects by name among a few made by the test; records what it is told.
class NamedObjects : public BuildContext {
 public:
  SceneObject* FindObject(std::string_view path) const override {
    auto it = objects.find(std::string(path));
    return it == objects.end() ? nullptr : it->second;
  }
  void Error(std::string_view message) const override { errors.emplace_back(message); }

  std::map<std::string, SceneObject*> objects;
  mutable std::vector<std::string> errors;
};

std::optional<Setter<ButtonBinding>> ParseBinding(const char* text,
                                                  std::vector<eng::Error>& errors) {
  const std::filesystem::path root = ".";
  FileParseContext ctx("menu.json", root, errors, nullptr);
  return FieldCodec<ButtonBinding>::Parse(Json::parse(text), ctx);
}

TEST(ButtonBindingParseTest, ReportsEachFaultAtItsKey) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: it parses
  };
  const Case cases[] = {
      {R"({"target": "Menu", "method": "PlayButton"})", nullptr},
      {R"({"target": "Menu", "method": "Buy", "arg": 3})", nullptr},
      {R"("Menu")", "menu.json: expected {\"target\": ..., \"method\": ...}, got \"Menu\""},
      {R"({"method": "PlayButton"})", "menu.json: missing \"target\""},
      {R"({"target": "Menu"})", "menu.json: missing \"method\""},
      {R"({"target": "Menu", "method": "Buy", "arg": "3"})",
       "menu.json: /arg: expected a 32-bit integer, got \"3\""},
      {R"({"target": "Menu", "method": "Buy", "arg": 4294967299})",
       "menu.json: /arg: expected a 32-bit integer, got 4294967299"},
      {R"({"target": 4, "method": "Buy"})",
       "menu.json: /target: expected a non-empty string, got 4"},
      {R"({"target": "Menu", "method": "Buy", "args": 3})", "menu.json: /args: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<eng::Error> errors;
    const bool parsed = ParseBinding(c.json, errors).has_value();
    EXPECT_EQ(parsed, c.error == nullptr);
    if (c.error != nullptr) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].Message().rfind(c.error, 0), 0u) << errors[0].Message();
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

// The binding a valid text makes, built against `build` (its errors cleared first).
ButtonBinding Built(const char* json, NamedObjects& build) {
  std::vector<eng::Error> errors;
  auto setter = ParseBinding(json, errors);
  EXPECT_TRUE(setter.has_value()) << json;
  ButtonBinding binding;
  build.errors.clear();
  if (setter) (*setter)(binding, build);
  return binding;
}

class ButtonBindingBuildTest : public UiTest {};

TEST_F(ButtonBindingBuildTest, ChecksTheTargetAndItsMethodWhenBuilt) {
  SceneObject& menu = engine.GetScene().CreateObject("Menu");
  menu.AddComponent<PointerLog>(&log);  // exposes Click and ClickWith
  SceneObject& plain = engine.GetScene().CreateObject("Plain");
  Wake();
  NamedObjects build;
  build.objects = {{"Menu", &menu}, {"Plain", &plain}};

  struct Case {
    const char* json;
    const char* buildError;  // nullptr: it binds, and calling it is heard
    const char* heard;
  };
  const Case cases[] = {
      {R"({"target": "Menu", "method": "ClickWith", "arg": 3})", nullptr, "Menu click 3"},
      {R"({"target": "Menu", "method": "Click"})", nullptr, "Menu click"},
      {R"({"target": "Gone", "method": "Click"})", "no object at path \"Gone\"", nullptr},
      {R"({"target": "Plain", "method": "Click"})",
       "no component of \"Plain\" exposes a method \"Click\"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log.clear();
    const ButtonBinding binding = Built(c.json, build);
    EXPECT_EQ(binding.Call(), c.buildError == nullptr);
    if (c.buildError != nullptr) {
      EXPECT_EQ(build.errors, std::vector<std::string>{c.buildError});
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_TRUE(build.errors.empty());
      EXPECT_EQ(log, std::vector<std::string>{c.heard});
    }
  }
}

// Exposes Pick, which accepts 1 to 9 only.
class Picker : public Component {
 public:
  Picker() { Expose("Pick", &Picker::Pick, ArgRange{1, 9}); }
  void Pick(int n) { picked.push_back(n); }
  std::vector<int> picked;
};

TEST_F(ButtonBindingBuildTest, AnArgumentOutsideTheMethodsRangeIsAnErrorAndNeverPassed) {
  SceneObject& shop = engine.GetScene().CreateObject("Shop");
  Picker& picker = shop.AddComponent<Picker>();
  Wake();
  NamedObjects build;
  build.objects = {{"Shop", &shop}};
  struct Case {
    const char* json;
    const char* buildError;  // nullptr: it binds
  };
  const Case cases[] = {
      {R"({"target": "Shop", "method": "Pick", "arg": 9})", nullptr},
      {R"({"target": "Shop", "method": "Pick", "arg": 0})",
       "\"Pick\" of \"Shop\": expected an argument from 1 to 9, got 0"},
      {R"({"target": "Shop", "method": "Pick", "arg": -2147483648})",
       "\"Pick\" of \"Shop\": expected an argument from 1 to 9, got -2147483648"},
      {R"({"target": "Shop", "method": "Pick", "arg": 10})",
       "\"Pick\" of \"Shop\": expected an argument from 1 to 9, got 10"},
      {R"({"target": "Shop", "method": "Pick"})",
       "\"Pick\" of \"Shop\": expected an argument from 1 to 9, got none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    picker.picked.clear();
    const ButtonBinding binding = Built(c.json, build);
    EXPECT_EQ(binding.Call(), c.buildError == nullptr);
    if (c.buildError != nullptr) {
      EXPECT_EQ(build.errors, std::vector<std::string>{c.buildError});
      EXPECT_TRUE(picker.picked.empty());
    } else {
      EXPECT_EQ(picker.picked, std::vector<int>{9});
    }
  }
  // A call made in code is held to the same range.
  log::CaptureLog captured;
  EXPECT_FALSE(picker.Invoke("Pick", -5));
  EXPECT_TRUE(picker.picked.empty());
  EXPECT_TRUE(captured.Contains(spdlog::level::warn, "expected an argument from 1 to 9, got -5"));
}

TEST(UiRegistryTest, RegistersEveryComponentWithItsSettings) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Canvas", {"referenceResolution", "match", "sortingOrder"}},
      {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
      {"Image", {"sprite", "color", "raycastTarget"}},
      {"Label", {"text", "fontSize", "color", "alignment", "outlineColor", "outlineWidth"}},
      {"Button",
       {"interactable", "onClick", "normalColor", "disabledColor", "normalLook", "disabledLook"}},
      {"SteerTarget", {"pixelsPerFrame", "tapPixelsPerFrame", "rampSeconds"}},
  };
  for (const auto& [name, fields] : expected) {
    SCOPED_TRACE(name);
    const ComponentType* type = registry.Find(name);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> declared;
    for (const FieldSpec& f : type->fields) declared.push_back(f.name);
    EXPECT_EQ(declared, fields);
  }
}

}  // namespace
}  // namespace eng::test
