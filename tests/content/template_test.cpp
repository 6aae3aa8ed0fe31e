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

// Loads templates and scenes from inline text or from JSON files written to a temporary folder,
// then clones or places them in an engine's scene and inspects the copies. The loader finds a
// template by its bare name under content/templates, follows its base and the templates its
// settings name, and keeps the parsed result for later requests. Each copy then resolves the
// template's own paths among its own objects. A load that fails returns null and appends located
// messages to the caller's vector, which the error tests compare in full and in order, so files
// must be written before the load that reads them.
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
    // Both clones have a root named Ball, so a lookup by name across the scene could give the
    // second clone the first one's Trail. Comparing with this root's own child rules that out.
    EXPECT_EQ(probe->target.Get(), &trail);
    EXPECT_EQ(probe->peer.Get(), probe);
    EXPECT_EQ(trail.GetComponent<Probe>()->peer.Get(), trail.GetComponent<Probe>());
  }
  // The clones share the template but not their components: a write to one leaves the other at the
  // template's 3. Two clones of two objects each make the 4 counted below.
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
  std::vector<eng::Error> errors;
  TemplateRef outer = loader.LoadTemplate("outer", errors);
  ASSERT_NE(outer, nullptr) << ::testing::PrintToString(eng::Messages(errors));

  // Rewriting the file changes nothing: the parsed template is what every user gets.
  dir.Write("content/templates/inner.json", R"({"object": {"name": "Changed"}})");
  // Loading outer has already parsed inner, because the Probe's spawn setting names it. This
  // request therefore gets the text from before the rewrite.
  TemplateRef inner = loader.LoadTemplate("inner", errors);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(loader.LoadTemplate("outer", errors), outer);
  EXPECT_EQ(loader.LoadTemplate("inner", errors), inner);
  EXPECT_TRUE(errors.empty());

  Engine engine;
  SceneObject& built = engine.GetScene().Clone(*outer);
  EXPECT_EQ(built.GetComponent<Probe>()->spawn, inner);
  // The name shows which text was kept: "Inner" from the first write, not "Changed".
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
  // Every result vector gets its full size before a thread starts and is not resized afterwards.
  // Each thread writes only to its own index, so the slots need no lock; the loader is the one
  // object the threads use together.
  std::vector<TemplateRef> templates(kThreads);
  std::vector<std::shared_ptr<const Blueprint>> scenes(kThreads);
  std::vector<std::vector<eng::Error>> errors(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop changes it while threads are running. The
    // rest is captured by reference, which holds because the threads are joined before those
    // locals go away.
    threads.emplace_back([&, i] {
      templates[i] = loader.LoadTemplate("ball", errors[i]);
      // The scene reaches the same template by another way, through the spawn setting of its
      // Probe. LoadScene takes a path relative to the content root, with its extension, where
      // LoadTemplate takes a bare name.
      scenes[i] = loader.LoadScene("scenes/s.json", errors[i]);
    });
  }
  // The results may be read only after every thread has finished writing.
  for (std::thread& t : threads) t.join();
  Engine engine;
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_TRUE(errors[i].empty()) << ::testing::PrintToString(eng::Messages(errors[i]));
    ASSERT_NE(templates[i], nullptr);
    EXPECT_EQ(templates[i], templates[0]);
    ASSERT_NE(scenes[i], nullptr);
    engine.ReplaceScene(*scenes[i]);
    EXPECT_EQ(engine.GetScene().Find("S")->GetComponent<Probe>()->spawn, templates[0]);
  }
}

// A base with a reference inside itself, a child, and settings the derived files keep or replace.
constexpr const char* kBase = R"({"object": {
  "name": "Base", "tag": "Shot", "rotation": 30,
  "components": [{"type": "Probe", "count": 3, "label": "base", "target": "Base/Trail"}],
  "children": [{"name": "Trail", "components": [{"type": "Probe", "count": 1}]}]
}})";

TEST(Template, ADerivedTemplateIsItsBaseWithOverrides) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  dir.Write("content/templates/base.json", kBase);
  // An entry is matched with its counterpart in the base, a component by its type and a child by
  // its name, and changes only the settings it gives. Marker and Spark have no counterpart in the
  // base, so they are added after what is there.
  dir.Write("content/templates/derived.json", R"({"base": "base", "object": {
    "name": "Derived", "tag": "Other",
    "components": [{"type": "Probe", "count": 5}, {"type": "Marker"}],
    "children": [{"name": "Trail", "components": [{"type": "Probe", "label": "trail"}]},
                 {"name": "Spark"}]}})");
  dir.Write(
      "content/templates/again.json",
      R"({"base": "derived", "object": {"components": [{"type": "Probe", "steps": [1, 2]}]}})");
  const ContentLoader loader(dir.Path() / "content", registry);
  std::vector<eng::Error> errors;
  Engine engine;
  Scene& scene = engine.GetScene();

  // One template to load and what its clone must show; components and children count those of the
  // root alone.
  struct Case {
    const char* name;
    const char* rootName;
    const char* tag;
    int count;
    std::vector<int> steps;
    std::size_t components;
    const char* trailLabel;
    std::size_t children;
  };
  // Again rests on derived, which rests on base, so its values come from three files: steps {1, 2}
  // from its own, the name, tag and count 5 from derived, and the label and rotation from base.
  // Its steps replace the default {9} instead of adding to it, and its Probe entry merges with the
  // inherited one, so the root still has 2 components.
  for (const Case& c : {Case{"base", "Base", "Shot", 3, {9}, 1, "default", 1},
                        Case{"derived", "Derived", "Other", 5, {9}, 2, "trail", 2},
                        Case{"again", "Derived", "Other", 5, {1, 2}, 2, "trail", 2}}) {
    SCOPED_TRACE(c.name);
    TemplateRef t = loader.LoadTemplate(c.name, errors);
    ASSERT_NE(t, nullptr) << ::testing::PrintToString(eng::Messages(errors));
    SceneObject& root = scene.Clone(*t);
    EXPECT_EQ(root.Name(), c.rootName);
    EXPECT_EQ(root.Tag(), c.tag);
    EXPECT_EQ(root.LocalRotation(), 30.0f);  // never overridden: the base's
    EXPECT_EQ(root.Components().size(), c.components);
    const Probe* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, c.count);
    EXPECT_EQ(probe->label, "base");
    EXPECT_EQ(probe->steps, c.steps);
    ASSERT_EQ(root.ChildCount(), c.children);
    SceneObject& trail = root.Child(0);
    EXPECT_EQ(trail.Name(), "Trail");
    // The base's path "Base/Trail" still finds the trail of a renamed root.
    EXPECT_EQ(probe->target.Get(), &trail);
    // The override of Trail sets only a label, so the base's count of 1 has to survive one level
    // down as well.
    EXPECT_EQ(trail.GetComponent<Probe>()->count, 1);
    EXPECT_EQ(trail.GetComponent<Probe>()->label, c.trailLabel);
    if (c.children > 1) {
      EXPECT_EQ(root.Child(1).Name(), "Spark");
    }
  }
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(eng::Messages(errors));
}

// Writes kBase and two templates that are each other's base.
void WriteBaseAndRing(ScopedTempDir& dir) {
  dir.Write("content/templates/base.json", kBase);
  // Each file of the ring is well formed by itself, so the fault appears only when the bases are
  // followed.
  dir.Write("content/templates/ring_a.json", R"({"base": "ring_b", "object": {}})");
  dir.Write("content/templates/ring_b.json", R"({"base": "ring_a", "object": {}})");
}

TEST(Template, ABadBaseIsALocatedError) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  WriteBaseAndRing(dir);
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  // In the ring case the chain runs from t to ring_a to ring_b and back to ring_a. The cycle is
  // reported in ring_b, whose base closes it, and then each file on the way back adds a message of
  // its own, ending with the one that was asked for.
  const Case cases[] = {
      {R"({"base": "nowhere", "object": {}})",
       {R"(content/templates/t.json: /base: no template "nowhere" (content/templates/nowhere.json does not exist))"}},
      {R"({"base": 3, "object": {}})",
       {"content/templates/t.json: /base: expected a template name, got 3"}},
      {R"({"base": "ring_a", "object": {}})",
       {"content/templates/ring_b.json: /base: template cycle: ring_a -> ring_b -> ring_a",
        R"(content/templates/ring_a.json: /base: template "ring_b" has errors)",
        R"(content/templates/t.json: /base: template "ring_a" has errors)"}},
      {R"({"base": "base", "object": {"components": [{"type": "Probe", "count": "many"}]}})",
       {R"(content/templates/t.json: /object/components/0/count: expected an integer, got "many")"}},
      {R"({"base": "base", "object": {"name": ""}})",
       {R"(content/templates/t.json: /object/name: expected a non-empty name with no '/', got "")"}},
      {R"({"base": "base", "objects": []})",
       {R"(content/templates/t.json: /objects: unknown key; expected "object" and "base")",
        R"(content/templates/t.json: missing "object")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write("content/templates/t.json", c.text);
    // A loader does not reread a template it has parsed, and every case rewrites t.json, so each
    // case needs a loader of its own.
    const ContentLoader loader(dir.Path() / "content", registry);
    std::vector<eng::Error> errors;
    EXPECT_EQ(loader.LoadTemplate("t", errors), nullptr);
    EXPECT_EQ(eng::Messages(errors), c.errors);
  }
}

// A scene places the base twice among plain objects: each instance's objects come where its
// entry stands, its own paths ("Base/Trail") find its own trail, and its overrides reach the
// scene's objects by scene paths.
TEST(Template, AScenePlacesInstancesWithOverrides) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  dir.Write("content/templates/base.json", kBase);
  Engine engine;
  // The content folder is passed along so that the name "base" is looked up among the files
  // written above.
  const std::shared_ptr<const Blueprint> scene = SceneFromJson(engine, registry, R"({"objects": [
    {"name": "First"},
    {"name": "Holder", "children": [
      {"name": "Left", "template": "base", "position": [1, 2],
       "components": [{"type": "Probe", "count": 5, "peer": "Holder/Right"}],
       "children": [{"name": "Trail", "components": [{"type": "Probe", "label": "left"}]},
                    {"name": "Spark"}]},
      {"template": "base", "name": "Right"},
      {"name": "After"}]}]})",
                                                               dir.Path() / "content");
  ASSERT_NE(scene, nullptr);

  std::vector<std::string> order;
  for (const SceneObject* object : engine.GetScene().Objects()) {
    // The parent's name goes in front because both instances have a child named Trail. It is one
    // level only, so the trail of Holder/Left reads Left/Trail.
    order.push_back((object->Parent() ? object->Parent()->Name() + "/" : "") + object->Name());
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"First", "Holder", "Holder/Left", "Left/Trail", "Left/Spark",
                                      "Holder/Right", "Right/Trail", "Holder/After"}));

  SceneObject* left = engine.GetScene().Find("Left");
  SceneObject* right = engine.GetScene().Find("Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->LocalPosition(), (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(left->Tag(), "Shot");
  EXPECT_EQ(right->LocalRotation(), 30.0f);
  const Probe* leftProbe = left->GetComponent<Probe>();
  const Probe* rightProbe = right->GetComponent<Probe>();
  EXPECT_EQ(leftProbe->count, 5);
  EXPECT_EQ(rightProbe->count, 3);
  EXPECT_EQ(leftProbe->label, "base");
  // Both roots were renamed by their entries, yet the base's own path "Base/Trail" leads each of
  // them to its own child.
  EXPECT_EQ(leftProbe->target.Get(), &left->Child(0));
  EXPECT_EQ(rightProbe->target.Get(), &right->Child(0));
  // The override's path is written from the scene's roots, unlike those inside the template, and
  // it points at an instance that comes later in the file.
  EXPECT_EQ(leftProbe->peer.Get(), rightProbe);
  EXPECT_EQ(left->Child(0).GetComponent<Probe>()->label, "left");
  // The label set on Left's trail must not leak into the shared template: Right's trail keeps the
  // code's default.
  EXPECT_EQ(right->Child(0).GetComponent<Probe>()->label, "default");
}

TEST(Template, AnInstanceReportsItsErrorsAtItsPlaceInTheScene) {
  const ComponentRegistry registry = ProbeRegistry();
  ScopedTempDir dir;
  WriteBaseAndRing(dir);
  struct Case {
    const char* entry;
    std::vector<std::string> errors;
  };
  // A mistake in an entry or its overrides is located in the scene file, while a broken template
  // is located in its own file, with a closing message at the entry that asked for it. The entries
  // without a name raise no error for that, since the template brings one. The key "base" belongs
  // to template files; an object in a scene uses "template".
  const Case cases[] = {
      {R"({"name": "A", "template": "nowhere"})",
       {R"(content/scenes/s.json: /objects/1/template: no template "nowhere" (content/templates/nowhere.json does not exist))"}},
      {R"({"template": 3})",
       {"content/scenes/s.json: /objects/1/template: expected a template name, got 3"}},
      {R"({"template": "base", "components": [{"type": "Probe", "count": "many"}]})",
       {R"(content/scenes/s.json: /objects/1/components/0/count: expected an integer, got "many")"}},
      {R"({"template": "base", "children": [{"name": "Trail", "components": [{"type": "Probe", "speed": "x"}]}]})",
       {R"(content/scenes/s.json: /objects/1/children/0/components/0/speed: expected a number, got "x")"}},
      {R"({"template": "base", "base": "base"})",
       {"content/scenes/s.json: /objects/1/base: unknown object key; expected one of name, "
        "template, tag, active, position, rotation, scale, components, children"}},
      {R"({"template": "ring_a"})",
       {"content/templates/ring_b.json: /base: template cycle: ring_a -> ring_b -> ring_a",
        R"(content/templates/ring_a.json: /base: template "ring_b" has errors)",
        R"(content/scenes/s.json: /objects/1/template: template "ring_a" has errors)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const ContentLoader loader(dir.Path() / "content", registry);
    std::vector<eng::Error> errors;
    // The plain object in front moves the tested entry to index 1, so the expected /objects/1
    // shows that the position in the scene is reported and not simply the first.
    const std::string text = std::string(R"({"objects": [{"name": "Before"}, )") + c.entry + "]}";
    EXPECT_EQ(loader.ParseSceneText(text, "content/scenes/s.json", errors), nullptr);
    EXPECT_EQ(eng::Messages(errors), c.errors);
  }
}

}  // namespace
}  // namespace eng::test
