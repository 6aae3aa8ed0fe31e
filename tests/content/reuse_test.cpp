// Reuse of destroyed clones: a clone built from kept objects is what a new clone is (fields,
// children, components' state, the order of its hooks), what named the old one stays dead, and
// objects that changed too much to be reset are built anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// A reusable component: settings of every shape, state of its own, and its hooks in the log.
class Keeper : public Component {
 public:
  static void Describe(Fields<Keeper>& f) {
    f("count", &Keeper::count);
    f("label", &Keeper::label);
    f("steps", &Keeper::steps);
    f("peer", &Keeper::peer);
    f("target", &Keeper::target);
  }
  Keeper() { Expose("Hit", &Keeper::Hit); }
  void ResetForReuse() { ResetToNew(*this); }

  void Hit() { ++hits; }
  void OnCreate() override { Note("create"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStart() override { Note("start"); }

  int count = 1;
  std::string label = "a default label, longer than a short string";
  std::vector<int> steps{9};
  Ref<Keeper> peer;
  Ref<SceneObject> target;
  int hits = 0;  // state no setting touches

 private:
  void Note(const char* hook) {
    HookLog().push_back(Object().Name() + " " + hook + " count=" + std::to_string(count));
  }
};

ComponentRegistry Registry() {
  ComponentRegistry registry = ProbeRegistry();
  registry.Add<Keeper>("Keeper");
  return registry;
}

constexpr const char* kCrate = R"({"object": {
  "name": "Crate", "tag": "Box", "position": [1, 2], "rotation": 30, "scale": [2, 2],
  "components": [{"type": "Keeper", "count": 3, "label": "set by the template, and long",
                  "steps": [1, 2, 3], "peer": "Crate/Lid", "target": "Crate/Spring"}],
  "children": [
    {"name": "Lid", "active": false, "components": [{"type": "Keeper", "peer": "Crate"}]},
    {"name": "Spring", "position": [0, 1], "components": [{"type": "Keeper", "count": 5}]}
  ]
}})";

// Everything a player or a component could observe of a tree, as text.
std::string Dump(const SceneObject& object) {
  std::string out =
      object.Name() + " tag=" + object.Tag() + " active=" + std::to_string(object.ActiveSelf()) +
      std::to_string(object.ActiveInHierarchy()) +
      " at=" + std::to_string(object.LocalPosition().x) + "," +
      std::to_string(object.LocalPosition().y) + " turn=" + std::to_string(object.LocalRotation()) +
      " scale=" + std::to_string(object.LocalScale().x) +
      " parent=" + (object.Parent() ? object.Parent()->Name() : "-") + " [";
  for (const auto& component : object.Components()) {
    if (const auto* k = dynamic_cast<const Keeper*>(component.get())) {
      out += "Keeper count=" + std::to_string(k->count) + " label=" + k->label + " steps=";
      for (int step : k->steps) out += std::to_string(step) + ",";
      out += " peer=" + (k->peer ? k->peer->Object().Name() : "-") +
             " target=" + (k->target ? k->target->Name() : "-") +
             " hits=" + std::to_string(k->hits) + " enabled=" + std::to_string(k->Enabled()) +
             " started=" + std::to_string(k->Started()) + ";";
    } else {
      out += "other;";
    }
  }
  out += "] {";
  for (std::size_t i = 0; i < object.ChildCount(); ++i) out += Dump(object.Child(i)) + " ";
  return out + "}";
}

// An engine and the crate template, which every part of it can reuse.
class Reuse : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(crate, nullptr); }

  const ComponentRegistry registry = Registry();
  TemplateRef crate = TemplateFromJson(registry, kCrate);
  Engine engine;
  Scene& scene = engine.GetScene();
};

// What a run may do to a clone while it lives: every field, flag and place changed.
void LiveALife(SceneObject& crate) {
  crate.SetName("Renamed");
  crate.SetTag("Other");
  crate.SetLocalPosition({7.0f, 8.0f, 9.0f});
  crate.SetLocalRotation(90.0f);
  crate.SetLocalScale({5.0f, 5.0f, 5.0f});
  SceneObject& lid = crate.Child(0);
  SceneObject& spring = crate.Child(1);
  lid.SetActive(true);
  spring.SetParent(&lid);  // the tree's shape changes among its own objects
  for (Keeper* k : {crate.GetComponent<Keeper>(), spring.GetComponent<Keeper>()}) {
    k->count = 99;
    k->label = "changed";
    k->steps.assign(40, 7);
    k->peer = nullptr;
    k->target = Ref<SceneObject>(&crate);
    k->hits = 12;
  }
  spring.GetComponent<Keeper>()->SetEnabled(false);
}

TEST_F(Reuse, AReusedCloneIsWhatANewCloneIs) {
  SceneObject& first = scene.Clone(*crate);
  SceneObject* const firstAt = &first;
  engine.RunFrame(kFrame);
  const std::string asNew = Dump(first);
  LiveALife(first);
  engine.RunFrame(kFrame);
  scene.Destroy(first);
  engine.RunFrame(kFrame);
  EXPECT_EQ(scene.KeptForReuse(), 3u);
  EXPECT_EQ(scene.ObjectCount(), 0u);

  SceneObject& second = scene.Clone(*crate);
  EXPECT_EQ(&second, firstAt);   // the same storage...
  EXPECT_EQ(second.Life(), 1u);  // ...in its next life
  EXPECT_EQ(scene.KeptForReuse(), 0u);
  EXPECT_EQ(scene.ObjectCount(), 3u);
  EXPECT_EQ(scene.FindFirstActiveWithTag("Box"), &second);
  EXPECT_EQ(scene.FindFirstActiveWithTag("Other"), nullptr);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Dump(second), asNew);
}

// The log of the hooks of one clone made in `engine`, whose field the caller sets right after
// cloning; `reuse` first makes, destroys and keeps one.
std::vector<std::string> HooksOfAClone(const Blueprint& crate, bool reuse) {
  Engine engine;
  Scene& scene = engine.GetScene();
  if (reuse) {
    SceneObject& old = scene.Clone(crate);
    engine.RunFrame(kFrame);
    LiveALife(old);
    scene.Destroy(old);
    engine.RunFrame(kFrame);
    EXPECT_EQ(scene.KeptForReuse(), 3u);
  }
  HookLog().clear();
  SceneObject& clone = scene.Clone(crate);
  clone.GetComponent<Keeper>()->count = 42;  // as the cannon sets a ball's power
  HookLog().push_back("-- frame");
  engine.RunFrame(kFrame);
  EXPECT_EQ(clone.Life(), reuse ? 1u : 0u);
  return HookLog();
}

TEST_F(Reuse, AReusedCloneHearsItsFirstHooksAgainAfterItsFieldsAreSet) {
  const std::vector<std::string> asNew = HooksOfAClone(*crate, false);
  EXPECT_EQ(asNew,
            (std::vector<std::string>{"Crate create count=3", "Crate enabled count=3",
                                      "Spring create count=5", "Spring enabled count=5", "-- frame",
                                      "Crate start count=42", "Spring start count=5"}));
  EXPECT_EQ(HooksOfAClone(*crate, true), asNew);
}

TEST_F(Reuse, WhatNamedADestroyedCloneStaysDeadWhenItsStorageIsReused) {
  SceneObject& first = scene.Clone(*crate);
  SceneObject* const firstAt = &first;
  engine.RunFrame(kFrame);
  const Ref<SceneObject> oldRoot(&first);
  const Ref<SceneObject> oldChild(&first.Child(1));
  const Ref<Keeper> oldKeeper(first.GetComponent<Keeper>());
  first.GetComponent<Keeper>()->Schedule("Hit", 0.5f);  // pending when the old life ends
  scene.Destroy(first, 1.0f);                           // so is this
  scene.DestroyNow(first);
  engine.RunFrame(kFrame);

  SceneObject& second = scene.Clone(*crate);
  ASSERT_EQ(&second, firstAt);
  EXPECT_EQ(oldRoot.Get(), nullptr);
  EXPECT_EQ(oldChild.Get(), nullptr);
  EXPECT_EQ(oldKeeper.Get(), nullptr);
  EXPECT_FALSE(oldKeeper == Ref<Keeper>(second.GetComponent<Keeper>()));
  const Ref<SceneObject> newRoot(&second);
  EXPECT_EQ(newRoot.Get(), &second);
  EXPECT_EQ(second.Life(), 1u);

  // The old life's call and delayed destruction never reach the new one.
  for (int i = 0; i < 90; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(newRoot.Get(), &second);
  EXPECT_EQ(second.GetComponent<Keeper>()->hits, 0);
}

TEST_F(Reuse, ObjectsThatChangedTooMuchAreBuiltAnew) {
  struct Case {
    const char* what;
    const char* json;
    std::function<void(SceneObject&)> change;
    std::size_t kept;                  // objects kept once the clone is destroyed
    std::vector<std::uint64_t> lives;  // of the next clone's root, Lid and Spring
  };
  const std::vector<Case> cases = {
      {"nothing changed", kCrate, [](SceneObject&) {}, 3, {1, 1, 1}},
      {"a component added to the root",
       kCrate,
       [](SceneObject& root) { root.AddComponent<Marker>(); },
       2,
       {0, 1, 1}},
      {"a child taken out and kept alive",
       kCrate,
       [](SceneObject& root) { root.Child(1).SetParent(nullptr); },
       2,
       {1, 1, 0}},
      {"a component of a type that does not reset",
       R"({"object": {"name": "Crate", "components": [{"type": "Probe"}]}})",
       [](SceneObject&) {},
       0,
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemplateRef made = TemplateFromJson(registry, c.json);
    ASSERT_NE(made, nullptr);
    Engine own;  // a scene of its own for each case
    Scene& ownScene = own.GetScene();
    SceneObject& old = ownScene.Clone(*made);
    own.RunFrame(kFrame);
    const std::string asNew = Dump(old);
    c.change(old);
    ownScene.Destroy(old);
    own.RunFrame(kFrame);
    EXPECT_EQ(ownScene.KeptForReuse(), c.kept);

    SceneObject& next = ownScene.Clone(*made);
    own.RunFrame(kFrame);
    EXPECT_EQ(Dump(next), asNew);
    std::vector<std::uint64_t> lives{next.Life()};
    for (std::size_t i = 0; i < next.ChildCount(); ++i) lives.push_back(next.Child(i).Life());
    EXPECT_EQ(lives, c.lives);
  }
}

}  // namespace
}  // namespace eng::test
