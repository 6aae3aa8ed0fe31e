// A bad file is told, never crashes: each problem located by file, JSON pointer and value, and
// every problem of a file, not only the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

// A content root whose templates are a cycle (loop_a -> loop_b -> loop_a) and one good one.
class ErrorReport : public ::testing::Test {
 protected:
  ErrorReport() : loader_(dir_.Path() / "content", registry_) {
    dir_.Write(
        "content/templates/loop_a.json",
        R"({"object": {"name": "A", "components": [{"type": "Probe", "spawn": "loop_b"}]}})");
    dir_.Write(
        "content/templates/loop_b.json",
        R"({"object": {"name": "B", "components": [{"type": "Probe", "spawn": "loop_a"}]}})");
    dir_.Write("content/templates/fine.json", R"({"object": {"name": "Fine"}})");
  }

  std::vector<std::string> SceneErrors(const std::string& text) {
    std::vector<eng::Error> errors;
    auto scene = loader_.ParseSceneText(text, "content/scenes/t.json", errors);
    EXPECT_EQ(scene, nullptr) << text;
    return eng::Messages(errors);
  }

  ComponentRegistry registry_ = ProbeRegistry();
  ScopedTempDir dir_;
  ContentLoader loader_;
};

TEST_F(ErrorReport, EachKindOfMistakeIsLocated) {
  const std::string at = "content/scenes/t.json: ";
  struct Case {
    std::string text;
    std::vector<std::string> errors;  // after "content/scenes/t.json: "
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {R"(/objects/0/components/0/type: unknown component type "Nope")"}},
      {R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
       {R"(/objects/0/components/0: missing "type")"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
       {R"(/objects/0/components/0/cuont: Probe has no setting "cuont"; its settings: count, )"
        "speed, on, label, offset, spot, tint, lane, steps, target, peer, spawn, baseSpeed"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "x": 1}]}]})",
       {R"(/objects/0/components/0/x: Marker has no setting "x"; it has no settings)"}},
      {R"({"objects": [{"name": "A", "colour": "red"}]})",
       {"/objects/0/colour: unknown object key; expected one of name, template, tag, active, "
        "position, rotation, scale, components, children"}},
      {R"({"objects": [{"tag": "Player"}]})", {R"(/objects/0: missing "name")"}},
      {R"({"objects": [{"name": "Canvas/Menu"}]})",
       {R"(/objects/0/name: expected a non-empty name with no '/', got "Canvas/Menu")"}},
      {R"({"objects": [{"name": "A", "position": [1], "rotation": "up", "active": "yes"}]})",
       {"/objects/0/position: expected [x, y] or [x, y, z] with numbers, got [1]",
        R"(/objects/0/rotation: expected a number, got "up")",
        R"(/objects/0/active: expected true or false, got "yes")"}},
      {R"({"objects": [{"name": "A", "components": {"type": "Probe"}}]})",
       {R"(/objects/0/components: expected a list of components, got {"type":"Probe"})"}},
      {R"({"objects": [3]})", {R"(/objects/0: expected an object {"name": ...}, got 3)"}},
      {R"({"objects": [], "camera": 1})", {R"(/camera: unknown key; expected only "objects")"}},
      {R"([])", {R"(expected {"objects": [...]}, got [])"}},
      {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
       {"line 3, column 18: invalid JSON: syntax error while parsing object key - unexpected '}'; "
        "expected string literal"}},
      {"",
       {"line 1, column 1: invalid JSON: syntax error while parsing value - unexpected end "
        "of input; expected '[', '{', or a literal"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "ghost"}]}]})",
       {R"(/objects/0/components/0/spawn: no template "ghost" (content/templates/ghost.json )"
        "does not exist)"}},
      {"{\"objects\": " + std::string(70, '[') + std::string(70, ']') + "}",
       {"nested more than 64 levels deep; content files are never that deep"}},
      {R"({"objects": [{"name": "A", "scale": [1e30, 1]}, {"name": "B", "scale": [1, 1, -2000]}]})",
       {"/objects/0/scale: expected a scale with every part from -1000 to 1000, got [1e+30,1]",
        "/objects/1/scale: expected a scale with every part from -1000 to 1000, got [1,1,-2000]"}},
      // A number past double range is a fault of the text, located by pointer and position.
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e400}]}]})",
       {"/objects/0/components/0/count: line 1, column 70: number out of range: 1e400"}},
      {R"({"objects": [{"name": "A", "position": [1, -1e999]}]})",
       {"/objects/0/position/1: line 1, column 44: number out of range: -1e999"}},
      // The parser would stop at a NUL and take the text before it for the whole file.
      {std::string(R"({"objects": []})") + '\0' + "{\"objects\": 3}",
       {"line 1, column 16: invalid JSON: a NUL byte; JSON text never holds one"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 3e9}]}]})",
       {"/objects/0/components/0/count: expected an integer from -2147483648 to 2147483647, got "
        "3000000000.0"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& e : c.errors) expected.push_back(at + e);
    EXPECT_EQ(SceneErrors(c.text), expected) << c.text;
  }
}

TEST_F(ErrorReport, ATemplateCycleNamesTheChainAndEveryFileOnIt) {
  EXPECT_EQ(
      SceneErrors(
          R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "loop_a"}]}]})"),
      (std::vector<std::string>{
          "content/templates/loop_b.json: /object/components/0/spawn: template cycle: loop_a -> "
          "loop_b -> loop_a",
          R"(content/templates/loop_a.json: /object/components/0/spawn: template "loop_b" has errors)",
          R"(content/scenes/t.json: /objects/0/components/0/spawn: template "loop_a" has errors)"}));

  // Asked for directly, each template of the cycle still fails, with its own errors again.
  std::vector<eng::Error> errors;
  EXPECT_EQ(loader_.LoadTemplate("loop_b", errors), nullptr);
  EXPECT_EQ(eng::Messages(errors),
            (std::vector<std::string>{
                "content/templates/loop_b.json: /object/components/0/spawn: template "
                "cycle: loop_a -> loop_b -> loop_a"}));
}

TEST_F(ErrorReport, EveryErrorOfAFileIsReportedInFileOrder) {
  const std::string text = R"({"objects": [
    {"name": "Good", "components": [{"type": "Probe", "count": 2}]},
    {"name": "A", "components": [{"type": "Probe", "speed": "fast", "lane": "UP"}, {"type": "Nope"}],
     "children": [{"name": "Kid", "size": 3, "components": [{"type": "Marker"}]}]},
    {"name": "B", "components": [{"type": "Probe", "spawn": "fine", "tint": "red"}]},
    7
  ]})";
  EXPECT_EQ(
      SceneErrors(text),
      (std::vector<std::string>{
          R"(content/scenes/t.json: /objects/1/components/0/speed: expected a number, got "fast")",
          "content/scenes/t.json: /objects/1/components/0/lane: expected one of STRAIGHT, "
          "LEFT, RIGHT, got \"UP\"",
          R"(content/scenes/t.json: /objects/1/components/1/type: unknown component type "Nope")",
          "content/scenes/t.json: /objects/1/children/0/size: unknown object key; expected "
          "one of name, template, tag, active, position, rotation, scale, components, children",
          "content/scenes/t.json: /objects/2/components/0/tint: expected a colour "
          "\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a] with channels 0..255, got "
          "\"red\"",
          R"(content/scenes/t.json: /objects/3: expected an object {"name": ...}, got 7)"}));
}

TEST_F(ErrorReport, FilesAreNamedFromTheContentFolder) {
  dir_.Write("content/scenes/bad.json", R"({"objects": [{"name": 5}]})");
  std::vector<eng::Error> errors;
  EXPECT_EQ(loader_.LoadScene("scenes/bad.json", errors), nullptr);
  EXPECT_EQ(loader_.LoadScene("scenes/absent.json", errors), nullptr);
  EXPECT_EQ(loader_.LoadTemplate("absent", errors), nullptr);
  EXPECT_EQ(eng::Messages(errors),
            (std::vector<std::string>{
                "content/scenes/bad.json: /objects/0/name: expected a non-empty name with no '/', "
                "got 5",
                "content/scenes/absent.json: no such file",
                "content/templates/absent.json: no such file"}));
}

TEST_F(ErrorReport, SymbolicLinksThatLeaveTheContentFolderAreRefused) {
  namespace fs = std::filesystem;
  const std::string scene = R"({"objects": [{"name": "A"}]})";
  dir_.Write("elsewhere/scene.json", scene);
  dir_.Write("elsewhere/fine.json", R"({"object": {"name": "Fine"}})");
  dir_.Write("content/scenes/real.json", scene);
  fs::create_symlink("../../elsewhere/scene.json", dir_.Path() / "content/scenes/out.json");
  fs::create_symlink(dir_.Path() / "elsewhere", dir_.Path() / "content/templates/far");
  fs::create_symlink("../../elsewhere/fine.json", dir_.Path() / "content/templates/out.json");
  fs::create_symlink("real.json", dir_.Path() / "content/scenes/alias.json");

  std::vector<eng::Error> errors;
  EXPECT_EQ(loader_.LoadScene("scenes/out.json", errors), nullptr);
  EXPECT_EQ(loader_.LoadScene("templates/far/scene.json", errors), nullptr);
  EXPECT_EQ(loader_.LoadTemplate("out", errors), nullptr);
  EXPECT_EQ(eng::Messages(errors),
            (std::vector<std::string>{
                "content/scenes/out.json: leads out of the content folder through a "
                "symbolic link",
                "content/templates/far/scene.json: leads out of the content folder "
                "through a symbolic link",
                "content/templates/out.json: leads out of the content folder through a "
                "symbolic link"}));
  // A link that stays inside is an ordinary file.
  errors.clear();
  EXPECT_NE(loader_.LoadScene("scenes/alias.json", errors), nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace eng::test
