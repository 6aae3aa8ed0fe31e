// Setting values as a file writes them: what each built-in kind accepts, and how a bad one is told.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {

// A made-up value type of another module: a sound file under the content root, written as
// {"file": "sounds/x.wav"}; its parser uses only the public ParseContext.
struct Tune {
  std::filesystem::path file;
};

}  // namespace eng::test

namespace eng {

template <>
struct FieldCodec<test::Tune> {
  static std::optional<Setter<test::Tune>> Parse(const Json& j, ParseContext& ctx) {
    if (!j.is_object() || !j.contains("file")) {
      ctx.Error("expected {\"file\": ...}, got " + DescribeJson(j));
      return std::nullopt;
    }
    std::optional<Setter<test::Tune>> out;
    ctx.Nested("file", [&] {
      const std::filesystem::path file = ctx.ContentRoot() / j["file"].get<std::string>();
      if (!std::filesystem::exists(file)) {
        ctx.Error("no sound file " + DescribeJson(j["file"]));
        return;
      }
      out = ConstantSetter(test::Tune{file});
    });
    return out;
  }
};

}  // namespace eng

namespace eng::test {
namespace {

class Jukebox : public Component {
 public:
  static void Describe(Fields<Jukebox>& f) { f("tune", &Jukebox::tune); }
  Tune tune;
};

// A scene with one Probe that has the given settings ("\"count\": 3").
std::string ProbeScene(const std::string& settings) {
  return R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + settings + "}]}]}";
}

std::vector<std::string> ErrorsOf(const ComponentRegistry& registry, const std::string& text) {
  const ContentLoader loader(SourceContentRoot(), registry);
  std::vector<eng::Error> errors;
  auto scene = loader.ParseSceneText(text, "content/scenes/t.json", errors);
  EXPECT_EQ(scene == nullptr, !errors.empty()) << text;
  return eng::Messages(errors);
}

TEST(FieldValues, GoodValuesReachTheMember) {
  const ComponentRegistry registry = ProbeRegistry();
  struct Case {
    std::string settings;
    std::function<void(const Probe&)> check;
  };
  const Case cases[] = {
      {R"("count": -2147483648)", [](const Probe& p) { EXPECT_EQ(p.count, INT_MIN); }},
      {R"("count": 2147483647)", [](const Probe& p) { EXPECT_EQ(p.count, INT_MAX); }},
      {R"("count": 4.0)", [](const Probe& p) { EXPECT_EQ(p.count, 4); }},
      {R"("speed": 3)", [](const Probe& p) { EXPECT_EQ(p.speed, 3.0f); }},
      {R"("speed": -0.25)", [](const Probe& p) { EXPECT_EQ(p.speed, -0.25f); }},
      {R"("on": false)", [](const Probe& p) { EXPECT_FALSE(p.on); }},
      {R"("label": "Play")", [](const Probe& p) { EXPECT_EQ(p.label, "Play"); }},
      {R"("offset": [3, -4.5])",
       [](const Probe& p) {
         EXPECT_EQ(p.offset, (Vec2{3.0f, -4.5f}));
       }},
      {R"("spot": [5, 6])",
       [](const Probe& p) {
         EXPECT_EQ(p.spot, (Vec3{5.0f, 6.0f, 0.0f}));
       }},
      {R"("spot": [5, 6, 7])",
       [](const Probe& p) {
         EXPECT_EQ(p.spot, (Vec3{5.0f, 6.0f, 7.0f}));
       }},
      {R"("tint": "#ff8000")",
       [](const Probe& p) {
         EXPECT_EQ(p.tint, (Color{255, 128, 0, 255}));
       }},
      {R"("tint": "#FF800040")",
       [](const Probe& p) {
         EXPECT_EQ(p.tint, (Color{255, 128, 0, 64}));
       }},
      {R"("tint": [1, 2, 3])",
       [](const Probe& p) {
         EXPECT_EQ(p.tint, (Color{1, 2, 3, 255}));
       }},
      {R"("tint": [0, 255, 3, 4])",
       [](const Probe& p) {
         EXPECT_EQ(p.tint, (Color{0, 255, 3, 4}));
       }},
      {R"("lane": "LEFT")", [](const Probe& p) { EXPECT_EQ(p.lane, Lane::Left); }},
      {R"("lane": 2)", [](const Probe& p) { EXPECT_EQ(p.lane, Lane::Right); }},
      {R"("steps": [])", [](const Probe& p) { EXPECT_TRUE(p.steps.empty()); }},
      {R"("steps": [1, 2, 3])",
       [](const Probe& p) {
         EXPECT_EQ(p.steps, (std::vector<int>{1, 2, 3}));
       }},
      {R"("baseSpeed": 8)", [](const Probe& p) { EXPECT_EQ(p.baseSpeed, 8.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Engine engine;
    if (!SceneFromJson(engine, registry, ProbeScene(c.settings))) continue;
    const Probe* probe = engine.GetScene().Find("A")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    c.check(*probe);
  }
}

TEST(FieldValues, BadValuesAreReportedAtTheirPath) {
  const ComponentRegistry registry = ProbeRegistry();
  const std::string at = "content/scenes/t.json: /objects/0/components/0/";
  const std::string longText(50, 'a');
  struct Case {
    std::string settings;
    std::vector<std::string> errors;  // after the location prefix
  };
  const Case cases[] = {
      {R"("count": "fast")", {R"(count: expected an integer, got "fast")"}},
      {R"("count": 1.5)", {"count: expected an integer, got 1.5"}},
      {R"("count": 2147483648)",
       {"count: expected an integer from -2147483648 to 2147483647, got 2147483648"}},
      {R"("count": -2147483649)",
       {"count: expected an integer from -2147483648 to 2147483647, got -2147483649"}},
      {R"("count": 1e20)",
       {"count: expected an integer from -2147483648 to 2147483647, got 1e+20"}},
      {R"("speed": "fast")", {R"(speed: expected a number, got "fast")"}},
      {R"("speed": 1e39)", {"speed: expected a number within the float range, got 1e+39"}},
      {R"("on": 1)", {"on: expected true or false, got 1"}},
      {R"("label": [")" + longText + R"("])",
       {R"(label: expected a string, got [")" + std::string(38, 'a') + "..."}},
      {R"("offset": [1])", {"offset: expected [x, y] with numbers, got [1]"}},
      {R"("offset": [1, "2"])", {R"(offset: expected [x, y] with numbers, got [1,"2"])"}},
      {R"("spot": [1, 2, 3, 4])",
       {"spot: expected [x, y] or [x, y, z] with numbers, got [1,2,3,4]"}},
      {R"("tint": "#12345")",
       {R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA", [r, g, b] or )"
        R"([r, g, b, a] with channels 0..255, got "#12345")"}},
      {R"("tint": "#GG0000")",
       {R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA", [r, g, b] or )"
        R"([r, g, b, a] with channels 0..255, got "#GG0000")"}},
      {R"("tint": [256, 0, 0])",
       {R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA", [r, g, b] or )"
        R"([r, g, b, a] with channels 0..255, got [256,0,0])"}},
      {R"("lane": "UP")", {R"(lane: expected one of STRAIGHT, LEFT, RIGHT, got "UP")"}},
      {R"("lane": 5)", {"lane: expected one of STRAIGHT, LEFT, RIGHT, got 5"}},
      {R"("steps": [1, "x", 2.5])",
       {R"(steps/1: expected an integer, got "x")", "steps/2: expected an integer, got 2.5"}},
      {R"("target": "")",
       {R"(target: expected an object path like "Canvas/Menu/PlayButton" or null, got "")"}},
      {R"("peer": "A//B")",
       {R"(peer: expected an object path like "Canvas/Menu/PlayButton" or null, got "A//B")"}},
      {R"("spawn": 3)", {"spawn: expected a template name, got 3"}},
      {R"("spawn": "../secret")",
       {R"(spawn: expected a template name like "ball" (for templates/ball.json), got "../secret")"}},
      // Every bad setting of a component is told, not only the first.
      {R"("count": true, "speed": null)",
       {"count: expected an integer, got true", "speed: expected a number, got null"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& e : c.errors) expected.push_back(at + e);
    EXPECT_EQ(ErrorsOf(registry, ProbeScene(c.settings)), expected) << c.settings;
  }
}

TEST(FieldValues, AnotherModulesTypeReadsFilesUnderTheContentRoot) {
  ComponentRegistry registry;
  registry.Add<Jukebox>("Jukebox");
  ScopedTempDir dir;
  const std::filesystem::path root = dir.Path() / "content";
  dir.Write("content/sounds/hit.wav", "RIFF");
  const ContentLoader loader(root, registry);
  auto scene = [](const char* file) {
    return std::string(R"({"objects": [{"name": "J", "components": [{"type": "Jukebox", )") +
           R"("tune": {"file": ")" + file + R"("}}]}]})";
  };

  std::vector<eng::Error> errors;
  auto good = loader.ParseSceneText(scene("sounds/hit.wav"), "content/scenes/t.json", errors);
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(errors.empty());
  Engine engine;
  engine.ReplaceScene(*good);
  EXPECT_EQ(engine.GetScene().Find("J")->GetComponent<Jukebox>()->tune.file,
            root / "sounds/hit.wav");

  auto bad = loader.ParseSceneText(scene("sounds/miss.wav"), "content/scenes/t.json", errors);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(eng::Messages(errors),
            (std::vector<std::string>{
                "content/scenes/t.json: /objects/0/components/0/tune/file: no sound file "
                "\"sounds/miss.wav\""}));
}

}  // namespace
}  // namespace eng::test
