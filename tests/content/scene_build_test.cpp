// Building a scene file: objects in file order with their transforms and flags, the code's
// defaults overridden only by what the file sets, and references resolved once all objects exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

// Turns short inline scene texts into objects and checks what comes out at each stage. One test
// parses a blueprint and calls Build directly, which shows the objects before any hook has run.
// Another passes its blueprint to Engine::ReplaceScene, and the remaining two go through
// SceneFromJson, then look objects up by name in the engine's scene. Mistakes in the text land in
// the error vector and are printed if no blueprint comes back, while references that find nothing
// are reported through the log once the scene is built.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> names;
  for (const SceneObject* o : objects) names.push_back(o->Name());
  return names;
}

TEST(SceneBuild, ObjectsComeInFileOrderWithTheirTransformsAndDefaults) {
  const ComponentRegistry registry = ProbeRegistry();
  const ContentLoader loader(SourceContentRoot(), registry);
  std::vector<eng::Error> errors;
  auto blueprint = loader.ParseSceneText(R"({"objects": [
    {"name": "Plain"},
    {"name": "Cannon", "tag": "Player", "active": false, "position": [1, 2], "rotation": 30,
     "scale": [2, 3],
     "components": [{"type": "Probe", "count": 3, "label": "set"}, {"type": "Marker"}],
     "children": [{"name": "Muzzle", "position": [0, 1, 5], "scale": [1, 1, 4],
                   "children": [{"name": "Flash"}]},
                  {"name": "Barrel"}]},
    {"name": "Last"}
  ]})",
                                         "content/scenes/t.json", errors);
  ASSERT_NE(blueprint, nullptr) << ::testing::PrintToString(eng::Messages(errors));
  EXPECT_EQ(blueprint->Source(), "content/scenes/t.json");

  Engine engine;
  const std::vector<SceneObject*> built = blueprint->Build(engine.GetScene());
  // The list is depth first: Flash, a grandchild, comes before Barrel, a child. The indices used
  // below rest on this order: 1 is Cannon, 2 Muzzle, 3 Flash, 4 Barrel and 5 Last.
  EXPECT_EQ(Names(built),
            (std::vector<std::string>{"Plain", "Cannon", "Muzzle", "Flash", "Barrel", "Last"}));

  const SceneObject& plain = *built[0];
  // An entry with nothing but a name is untagged, active, unrotated and at the origin, with a
  // scale of 1 on each axis rather than 0.
  EXPECT_EQ(plain.Tag(), "");
  EXPECT_TRUE(plain.ActiveSelf());
  EXPECT_EQ(plain.LocalPosition(), (Vec3{}));
  EXPECT_EQ(plain.LocalRotation(), 0.0f);
  EXPECT_EQ(plain.LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(plain.Components().empty());

  const SceneObject& cannon = *built[1];
  EXPECT_EQ(cannon.Tag(), "Player");
  EXPECT_FALSE(cannon.ActiveSelf());
  EXPECT_FALSE(cannon.ActiveInHierarchy());  // nothing is awake until the scene awakens it
  // A missing third number takes the neutral value of its setting: position [1, 2] gives z 0, but
  // scale [2, 3] gives z 1. Muzzle, further down, spells out all three numbers and keeps its own
  // z.
  EXPECT_EQ(cannon.LocalPosition(), (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(cannon.LocalRotation(), 30.0f);
  EXPECT_EQ(cannon.LocalScale(), (Vec3{2.0f, 3.0f, 1.0f}));
  ASSERT_EQ(cannon.ChildCount(), 2u);
  // Addresses are compared, so the tree and the returned list must hold the very same objects. The
  // second child is built[4] because Flash, at index 3, belongs to Muzzle.
  EXPECT_EQ(&cannon.Child(0), built[2]);
  EXPECT_EQ(&cannon.Child(1), built[4]);
  EXPECT_EQ(built[3]->Parent(), built[2]);
  EXPECT_EQ(built[2]->LocalPosition(), (Vec3{0.0f, 1.0f, 5.0f}));
  EXPECT_EQ(built[2]->LocalScale(), (Vec3{1.0f, 1.0f, 4.0f}));
  EXPECT_EQ(built[5]->Parent(), nullptr);

  ASSERT_EQ(cannon.Components().size(), 2u);
  // Components keep the order of the file, Probe and then Marker. The cast yields null if another
  // type stands at this index.
  const auto* probe = dynamic_cast<const Probe*>(cannon.Components()[0].get());
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(dynamic_cast<const Marker*>(cannon.Components()[1].get()), nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->label, "set");
  // What the file leaves out keeps the code's defaults.
  EXPECT_EQ(probe->speed, 1.5f);
  EXPECT_EQ(probe->steps, (std::vector<int>{9}));
  EXPECT_EQ(probe->offset, (Vec2{1.0f, 2.0f}));
  EXPECT_EQ(probe->countAtCreate, -1);  // built only: no hook has run
}

TEST(SceneBuild, SettingsAreInPlaceBeforeTheFirstHook) {
  const ComponentRegistry registry = ProbeRegistry();
  Engine engine;
  ASSERT_NE(SceneFromJson(
                engine, registry,
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 12}]}]})"),
            nullptr);
  // Probe copies count into countAtCreate in OnCreate, so the value tells the cases apart: 12
  // means the setting came first, 7 that the hook saw the code's default, and -1 that no hook ran.
  EXPECT_EQ(engine.GetScene().Find("A")->GetComponent<Probe>()->countAtCreate, 12);
}

TEST(SceneBuild, ReferencesResolveForwardAndIntoChildren) {
  const ComponentRegistry registry = ProbeRegistry();
  Engine engine;
  ASSERT_NE(SceneFromJson(engine, registry, R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "target": "Canvas/Menu/Play", "peer": "Canvas"}]},
    {"name": "Canvas", "components": [{"type": "Probe", "target": "First", "peer": "Canvas/Menu/Play"}],
     "children": [{"name": "Menu", "children": [{"name": "Play", "components": [{"type": "Probe"}]}]}]}
  ]})"),
            nullptr);
  Scene& scene = engine.GetScene();
  const Probe* first = scene.Find("First")->GetComponent<Probe>();
  const Probe* canvas = scene.Find("Canvas")->GetComponent<Probe>();
  const Probe* play = scene.Find("Play")->GetComponent<Probe>();
  // First names an object that stands later in the file and two levels down, so its path can only
  // be resolved after the whole tree exists. The field's type decides what a path yields: target
  // is the object itself, peer the Probe on that object.
  EXPECT_EQ(first->target.Get(), scene.Find("Play"));
  EXPECT_EQ(first->peer.Get(), canvas);
  EXPECT_EQ(canvas->target.Get(), scene.Find("First"));
  EXPECT_EQ(canvas->peer.Get(), play);
}

TEST(SceneBuild, AReferenceThatFindsNothingIsLoggedAndLeftAtItsDefault) {
  const ComponentRegistry registry = ProbeRegistry();
  const ContentLoader loader(SourceContentRoot(), registry);
  std::vector<eng::Error> errors;
  // Paths start at the file's roots: "Menu" alone is not a root, and Plain has no Probe.
  auto blueprint = loader.ParseSceneText(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "target": "Menu", "peer": "Plain", "count": 4}]},
    {"name": "Canvas", "children": [{"name": "Menu"}]},
    {"name": "Plain", "components": [{"type": "Marker"}]}
  ]})",
                                         "content/scenes/t.json", errors);
  ASSERT_NE(blueprint, nullptr) << ::testing::PrintToString(eng::Messages(errors));

  // Parsing has succeeded by now, because a path that leads nowhere is not a parse error. The
  // capture has to exist before ReplaceScene, which is when the references are looked up and the
  // messages written.
  log::CaptureLog capture;
  Engine engine;
  engine.ReplaceScene(*blueprint);
  const Probe* probe = engine.GetScene().Find("A")->GetComponent<Probe>();
  EXPECT_EQ(probe->target.Get(), nullptr);
  EXPECT_EQ(probe->peer.Get(), nullptr);
  EXPECT_EQ(probe->count, 4);  // the other settings still apply
  // The two failures read differently: here no object is at the path, while for peer the object is
  // found but carries only a Marker. Both messages name the file and the exact setting.
  EXPECT_TRUE(capture.Contains(
      spdlog::level::err,
      R"(content: content/scenes/t.json: /objects/0/components/0/target: no object at path "Menu")"));
  EXPECT_TRUE(capture.Contains(spdlog::level::err,
                               "content: content/scenes/t.json: /objects/0/components/0/peer: "
                               "object \"Plain\" has no component of the referenced type"));
}

}  // namespace
}  // namespace eng::test
