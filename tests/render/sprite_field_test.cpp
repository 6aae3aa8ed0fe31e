// Sprites named in content files: resolved against the content root, null allowed, and every
// bad value reported at the field.
#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_display.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

class FakeParse : public ParseContext {
 public:
  explicit FakeParse(std::filesystem::path root) : root_(std::move(root)) {}
  void Error(std::string_view message) override { errors.emplace_back(message); }
  TemplateRef LoadTemplate(std::string_view) override { return nullptr; }
  const std::filesystem::path& ContentRoot() const override { return root_; }
  void Nested(std::string_view, const std::function<void()>& parse) override { parse(); }
  std::vector<std::string> errors;

 private:
  std::filesystem::path root_;
};

struct NoBuild : BuildContext {
  SceneObject* FindObject(std::string_view) const override { return nullptr; }
  void Error(std::string_view) const override {}
};

TEST(SpriteField, APathUnderTheContentRootOrNullIsASprite) {
  FakeParse ctx(RenderFixture(""));
  auto setter = FieldCodec<SpriteRef>::Parse(Json("red_wide.svg"), ctx);
  ASSERT_TRUE(setter.has_value());
  SpriteRef value;
  (*setter)(value, NoBuild{});
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value, *LoadSprite(RenderFixture("red_wide.svg")));
  auto none = FieldCodec<SpriteRef>::Parse(Json(nullptr), ctx);
  ASSERT_TRUE(none.has_value());
  (*none)(value, NoBuild{});
  EXPECT_EQ(value, nullptr);
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(SpriteField, BadValuesAreErrorsThatNameTheValue) {
  struct Case {
    Json value;
    const char* says;
  };
  for (const Case& c : {Case{Json("missing.svg"), "\"missing.svg\": "},
                        Case{Json("no_size.svg"), "declares no width and height"},
                        Case{Json("red_wide.jpg"), "not an .svg or .png file"},
                        Case{Json(12), "expected a sprite path"},
                        Case{Json("../render/red_wide.svg"), "inside the content folder"},
                        Case{Json("/etc/passwd"), "inside the content folder"}}) {
    SCOPED_TRACE(c.value.dump());
    FakeParse ctx(RenderFixture(""));
    EXPECT_FALSE(FieldCodec<SpriteRef>::Parse(c.value, ctx).has_value());
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find(c.says), std::string::npos) << ctx.errors[0];
  }
}

TEST(SpriteField, RenderComponentsDeclareTheirSettings) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  struct Case {
    const char* component;
    std::vector<const char*> fields;
  };
  for (const Case& c : {
           Case{"SpriteDisplay", {"sprite", "color", "sortingOrder", "pointFilter"}},
           Case{"Camera", {"orthographicSize", "backgroundColor"}},
           Case{"WorldText",
                {"text", "height", "maxWidth", "color", "outlineColor", "outlineWidth",
                 "sortingOrder"}},
           Case{"ParticleEmitter",
                {"sprite", "duration", "lifetime", "speed", "size", "startColor", "endColor",
                 "gravity", "sortingOrder", "emitOnStart"}},
       }) {
    const ComponentType* type = registry.Find(c.component);
    ASSERT_NE(type, nullptr) << c.component;
    EXPECT_EQ(type->fields.size(), c.fields.size()) << c.component;
    for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  // A declared setting parses and lands on the component.
  FakeParse ctx(RenderFixture(""));
  auto setter =
      registry.Find("SpriteDisplay")->FindField("sprite")->parse(Json("red_wide.svg"), ctx);
  ASSERT_TRUE(setter.has_value());
  Engine engine;
  SpriteDisplay* display = nullptr;
  Spawn(engine.GetScene(), "s", {},
        [&](SceneObject& o) { display = &o.AddComponent<SpriteDisplay>(); });
  (*setter)(*display, NoBuild{});
  EXPECT_EQ(display->Bounds(), (Vec2{2, 1}));
}

}  // namespace
}  // namespace eng::test
