// The whole-content check behind --check-content, over a fixture folder with one fault of each
// kind: every error comes back, each once.
#include "engine/content/check_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

TEST(CheckContent, ReportsEveryErrorOfEveryFileOnce) {
  const std::filesystem::path root =
      std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "tests/fixtures/content_bad";
  EXPECT_EQ(
      Messages(CheckContent(root, ProbeRegistry())),
      (std::vector<std::string>{
          R"(content_bad/scenes/one.json: /objects/0/components/0/count: expected an integer, got "many")",
          "content_bad/templates/loop_b.json: /object/components/0/spawn: template cycle: "
          "loop_a -> loop_b -> loop_a",
          R"(content_bad/templates/loop_a.json: /object/components/0/spawn: template "loop_b" has errors)",
          R"(content_bad/scenes/one.json: /objects/1/components/0/spawn: template "loop_a" has errors)",
          R"(content_bad/scenes/instances.json: /objects/0/components/0/count: expected an integer, got "many")",
          R"(content_bad/scenes/instances.json: /objects/1/template: no template "nowhere" (content_bad/templates/nowhere.json does not exist))",
          "content_bad/scenes/absent.json: no such file",
          "content_bad/templates/broken.json: line 3, column 1: invalid JSON: syntax error "
          "while parsing object - unexpected end of input; expected '}'",
          R"(content_bad/templates/dangling.json: /object/components/0/target: no object at path "Dangling/Nope")",
          R"(content_bad/templates/orphan.json: /base: no template "nowhere" (content_bad/templates/nowhere.json does not exist))",
          "content_bad/templates/ring_b.json: /base: template cycle: ring_a -> ring_b -> ring_a",
          R"(content_bad/templates/ring_a.json: /base: template "ring_b" has errors)",
      }));
  // Each error keeps its place apart from what is wrong there.
  const std::vector<Error> errors = CheckContent(root, ProbeRegistry());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].where, "content_bad/scenes/one.json: /objects/0/components/0/count");
  EXPECT_EQ(errors[0].what, R"(expected an integer, got "many")");
}

TEST(CheckContent, GoodContentHasNoErrors) {
  ScopedTempDir dir;
  dir.Write("content/build.json", R"({"scenes": ["scenes/boot.json"]})");
  dir.Write(
      "content/scenes/boot.json",
      R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "ball", "target": "B"}]},
                            {"name": "B"}]})");
  dir.Write("content/templates/ball.json",
            R"({"object": {"name": "Ball", "components": [{"type": "Probe", "target": "Ball"}]}})");
  EXPECT_TRUE(CheckContent(dir.Path() / "content", ProbeRegistry()).empty());
}

}  // namespace
}  // namespace eng::test
