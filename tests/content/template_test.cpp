// Templates: read once, shared, and cloned into independent copies whose internal references
// point inside their own copy.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/content/content_loader.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

constexpr const char* kBall = R"({"object": {
  "name": "Ball", "rotation": 45, "scale": [2, 2],
  "components": [{"type": "Probe", "target": "Ball/Trail", "peer": "Ball", "count": 3}],
  "children": [{"name": "Trail", "components": [{"type": "Probe", "peer": "Ball/Trail"}]}]
}})";

TEST(Template, ClonesAreIndependentAndPointInsideThemselves) {
  const ComponentRegistry registry = ProbeRegistry();
  TemplateRef ball = TemplateFromJson(registry, kBall);
  ASSERT_NE(ball, nullptr);
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& one = scene.Clone(*ball);
  SceneObject& two = scene.Clone(*ball);
  ASSERT_NE(&one, &two);

  for (SceneObject* root : {&one, &two}) {
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->LocalRotation(), 45.0f);
    EXPECT_EQ(root->LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));
    ASSERT_EQ(root->ChildCount(), 1u);
    SceneObject& trail = root->Child(0);
    const Probe* probe = root->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), &trail);
    EXPECT_EQ(probe->peer.Get(), probe);
    EXPECT_EQ(trail.GetComponent<Probe>()->peer.Get(), trail.GetComponent<Probe>());
  }
  one.GetComponent<Probe>()->count = 99;
  EXPECT_EQ(two.GetComponent<Probe>()->count, 3);
  EXPECT_EQ(scene.ObjectCount(), 4u);
}

TEST(Template, ATemplateIsReadOnceAndSharedByEveryUser) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  dir.Write("content/templates/inner.json", R"({"object": {"name": "Inner"}})");
  dir.Write(
      "content/templates/outer.json",
      R"({"object": {"name": "Outer", "components": [{"type": "Probe", "spawn": "inner"}]}})");
  const ContentLoader loader(dir.Path() / "content", registry);
  std::vector<std::string> errors;
  TemplateRef outer = loader.LoadTemplate("outer", errors);
  ASSERT_NE(outer, nullptr) << ::testing::PrintToString(errors);

  // Rewriting the file changes nothing: the parsed template is what every user gets.
  dir.Write("content/templates/inner.json", R"({"object": {"name": "Changed"}})");
  TemplateRef inner = loader.LoadTemplate("inner", errors);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(loader.LoadTemplate("outer", errors), outer);
  EXPECT_EQ(loader.LoadTemplate("inner", errors), inner);
  EXPECT_TRUE(errors.empty());

  Engine engine;
  SceneObject& built = engine.GetScene().Clone(*outer);
  EXPECT_EQ(built.GetComponent<Probe>()->spawn, inner);
  EXPECT_EQ(engine.GetScene().Clone(*inner).Name(), "Inner");
}

TEST(Template, ThreadsLoadingTheSameTemplateShareOneCopy) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  dir.Write("content/templates/ball.json", kBall);
  dir.Write("content/scenes/s.json",
            R"({"objects": [{"name": "S", "components": [{"type": "Probe", "spawn": "ball"}]}]})");
  const ContentLoader loader(dir.Path() / "content", registry);
  constexpr int kThreads = 4;
  std::vector<TemplateRef> templates(kThreads);
  std::vector<std::shared_ptr<const Blueprint>> scenes(kThreads);
  std::vector<std::vector<std::string>> errors(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      templates[i] = loader.LoadTemplate("ball", errors[i]);
      scenes[i] = loader.LoadScene("scenes/s.json", errors[i]);
    });
  }
  for (std::thread& t : threads) t.join();
  Engine engine;
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_TRUE(errors[i].empty()) << ::testing::PrintToString(errors[i]);
    ASSERT_NE(templates[i], nullptr);
    EXPECT_EQ(templates[i], templates[0]);
    ASSERT_NE(scenes[i], nullptr);
    engine.ReplaceScene(*scenes[i]);
    EXPECT_EQ(engine.GetScene().Find("S")->GetComponent<Probe>()->spawn, templates[0]);
  }
}

}  // namespace
}  // namespace eng::test
