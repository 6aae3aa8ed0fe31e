#include <gtest/gtest.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/core/recorder.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, EveryObjectIsBuiltBeforeAnyCreateHookAndStartsBeforeItsFirstFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  int builtWhenFirstHookRan = -1;
  struct Probe : Component {
    Probe(int* seen) : seen_(seen) {}
    void OnCreate() override { *seen_ = static_cast<int>(GetScene().ObjectCount()); }
    int* seen_;
  };
  FunctionBlueprint scene([&](Scene& s) {
    SceneObject& a = s.CreateObject("a");
    a.AddComponent<Probe>(&builtWhenFirstHookRan);
    a.AddComponent<Recorder>(&log).logFrames = true;
    SceneObject& b = s.CreateObject("b", &a);
    b.AddComponent<Recorder>(&log).logFrames = true;
    SceneObject& c = s.CreateObject("c");
    c.AddComponent<Recorder>(&log);
    return std::vector<SceneObject*>{&a, &b, &c};
  });
  engine.ReplaceScene(scene);
  EXPECT_EQ(builtWhenFirstHookRan, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable",
                                           "c:create", "c:enable"}));
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "c:start", "a:frame", "b:frame"}));
}

TEST(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  SceneObject* parent = nullptr;
  FunctionBlueprint scene([&](Scene& s) {
    parent = &s.CreateObject("parent");
    parent->SetActive(false);
    SceneObject& child = s.CreateObject("child", parent);
    child.AddComponent<Recorder>(&log);
    return std::vector<SceneObject*>{parent, &child};
  });
  engine.ReplaceScene(scene);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.GetScene().FindFirstActiveWithTag("x"), nullptr);

  parent->SetActive(true);
  EXPECT_TRUE(parent->Child(0).ActiveInHierarchy());
  engine.RunFrame(kFrame);
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"child:create", "child:enable", "child:start",
                                           "child:disable"}));
}

TEST(Lifecycle, ACloneStartsAfterTheCallerHasSetItsFields) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  int valueAtStart = -1;
  struct ReadsValueAtStart : Component {
    explicit ReadsValueAtStart(int* out) : out_(out) {}
    void OnStart() override { *out_ = Object().GetComponent<Recorder>()->value; }
    int* out_;
  };
  FunctionBlueprint ball([&](Scene& s) {
    SceneObject& b = s.CreateObject("ball");
    b.SetLocalRotation(30.0f);
    b.SetLocalScale({2.0f, 2.0f, 1.0f});
    b.AddComponent<Recorder>(&log);
    b.AddComponent<ReadsValueAtStart>(&valueAtStart);
    return std::vector<SceneObject*>{&b};
  });
  Scene& scene = engine.GetScene();
  SceneObject& clone = scene.Clone(ball);
  EXPECT_EQ(log, (std::vector<std::string>{"ball:create", "ball:enable"}));
  clone.GetComponent<Recorder>()->value = 42;
  engine.RunFrame(kFrame);
  EXPECT_EQ(valueAtStart, 42);
  EXPECT_EQ(clone.Parent(), nullptr);
  EXPECT_FLOAT_EQ(clone.LocalRotation(), 30.0f);
  EXPECT_EQ(clone.LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));
}

TEST(Lifecycle, DestructionNowAtTheEndOfTheFrameAndAfterADelay) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& now = scene.CreateObject("now");
  SceneObject& later = scene.CreateObject("later");
  SceneObject& child = scene.CreateObject("child", &later);
  SceneObject& delayed = scene.CreateObject("delayed");
  for (SceneObject* o : {&now, &later, &child, &delayed}) o->AddComponent<Recorder>(&log);
  std::vector<SceneObject*> batch{&now, &later, &child, &delayed};
  scene.Awaken(batch);
  Ref<SceneObject> laterRef = later.Handle();
  Ref<SceneObject> childRef = child.Handle();
  Ref<SceneObject> delayedRef = delayed.Handle();
  engine.RunFrame(kFrame);
  log.clear();

  scene.DestroyNow(now);
  EXPECT_EQ(log, (std::vector<std::string>{"now:disable", "now:destroyed"}));
  log.clear();

  scene.Destroy(later);
  scene.Destroy(delayed, 0.1f);
  scene.Destroy(later);  // a second request changes nothing
  EXPECT_TRUE(laterRef);
  EXPECT_TRUE(later.IsDestroying());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(laterRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(delayedRef);
  EXPECT_EQ(log, (std::vector<std::string>{"later:disable", "later:destroyed", "child:disable",
                                           "child:destroyed"}));
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(delayedRef);  // five frames: 0.083 s
  engine.RunFrame(kFrame);  // the sixth reaches 0.1 s
  EXPECT_FALSE(delayedRef);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A destroyed object is freed only at the end of the frame, so its memory is still there when a
// later hook of the same frame reads a Ref to it: the Ref must read dead all the same.
TEST(Lifecycle, ARefReadLaterInTheFrameOfItsTargetsDestructionReadsDead) {
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.GetScene();
  // Reads its refs in every hook of the frame after the first destruction, and when destroyed.
  struct Reader : Component {
    Ref<SceneObject> object;
    Ref<Recorder> component;
    std::vector<std::string>* seen = nullptr;
    void Read(const char* hook) {
      if (seen == nullptr) return;
      seen->push_back(std::string(hook) + (object ? " object alive" : " object dead") +
                      (component ? ", component alive" : ", component dead") +
                      (object.Get() == nullptr && component.Get() == nullptr ? ", null" : ""));
    }
    void OnFrame() override { Read("frame:"); }
    void OnLateFrame() override { Read("late:"); }
    void OnDestroyed() override { Read("destroyed:"); }
  };
  struct Destroyer : Component {
    SceneObject* target = nullptr;
    void OnFrame() override {
      if (target != nullptr) GetScene().DestroyNow(*std::exchange(target, nullptr));
    }
  };
  struct Case {
    const char* name;
    bool
        now;  // destroyed by a hook with DestroyNow, else at the end of the frame before the reader
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"DestroyNow in an earlier hook",
       true,
       {"frame: object dead, component dead, null", "late: object dead, component dead, null"}},
      {"the end of frame, the target first",
       false,
       {"frame: object alive, component alive", "late: object alive, component alive",
        "destroyed: object dead, component dead, null"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    SceneObject& killer = scene.CreateObject("killer");
    SceneObject& target = scene.CreateObject("target");
    SceneObject& reading = scene.CreateObject("reader");
    Destroyer& destroyer = killer.AddComponent<Destroyer>();
    Recorder& recorder = target.AddComponent<Recorder>(&log);
    Reader& reader = reading.AddComponent<Reader>();
    std::vector<std::string> seen;
    reader.object = target.Handle();
    reader.component = Ref<Recorder>(&recorder);
    const Ref<SceneObject> killerRef = killer.Handle();
    const Ref<SceneObject> readerRef = reading.Handle();
    std::vector<SceneObject*> batch{&killer, &target, &reading};
    scene.Awaken(batch);
    engine.RunFrame(kFrame);
    reader.seen = &seen;
    if (c.now) {
      destroyer.target = &target;
    } else {
      scene.Destroy(target);
      scene.Destroy(reading);
    }
    engine.RunFrame(kFrame);
    EXPECT_EQ(seen, c.seen);
    for (const Ref<SceneObject>& left : {killerRef, readerRef}) {
      if (left) scene.DestroyNow(*left);
    }
    engine.RunFrame(kFrame);
    EXPECT_EQ(scene.ObjectCount(), 0u);
  }
}

TEST(Lifecycle, FirstActiveWithTagSkipsInactiveAndDestroyedObjects) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& hidden = scene.CreateObject("hidden");
  hidden.SetTag("GameManager");
  hidden.SetActive(false);
  SceneObject& shown = scene.CreateObject("shown");
  shown.SetTag("GameManager");
  SceneObject& second = scene.CreateObject("second");
  second.SetTag("GameManager");
  std::vector<SceneObject*> batch{&hidden, &shown, &second};
  scene.Awaken(batch);
  EXPECT_EQ(scene.FindFirstActiveWithTag("GameManager"), &shown);
  scene.DestroyNow(shown);
  EXPECT_EQ(scene.FindFirstActiveWithTag("GameManager"), &second);
  second.SetTag("Other");
  EXPECT_EQ(scene.FindFirstActiveWithTag("GameManager"), nullptr);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(Lifecycle, AComponentAddedWhileItsObjectIsEnabledStartsOnce) {
  std::vector<std::string> log;
  Engine engine;
  struct Grower : Component {
    explicit Grower(std::vector<std::string>* log) : log_(log) {}
    void OnEnabled() override {
      // Several, so that the object's list of components has to grow.
      for (int i = 0; i < 8; ++i) Object().AddComponent<Recorder>(log_);
    }
    std::vector<std::string>* log_;
  };
  Scene& scene = engine.GetScene();
  SceneObject& o = scene.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Grower>(&log);
  std::vector<SceneObject*> batch{&o};
  scene.Awaken(batch);
  o.SetActive(true);
  EXPECT_EQ(std::count(log.begin(), log.end(), "o:enable"), 8);
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("no start");
  co_return;
}

TEST(Lifecycle, ARoutineFailingInItsFirstStepIsLoggedNotThrown) {
  log::CaptureLog capture;
  Engine engine;
  SceneObject& o = engine.GetScene().CreateObject("o");
  std::vector<std::string> log;
  Recorder& r = o.AddComponent<Recorder>(&log);
  EXPECT_NO_THROW(r.StartRoutine(ThrowsAtOnce()));
  EXPECT_TRUE(capture.Contains(spdlog::level::err, "o: a routine failed: no start"));
}

// A system that writes down which of its frame hooks ran.
class HookLog : public System {
 public:
  explicit HookLog(std::vector<std::string>* log) : log_(log) {}
  void BeginFrame(Engine&) override { log_->push_back("begin"); }
  void FixedStep(Engine&, float) override { log_->push_back("step"); }
  void Draw(Engine&) override { log_->push_back("draw"); }
  void EndFrame(Engine&) override { log_->push_back("end"); }

 private:
  std::vector<std::string>* log_;
};

TEST(Lifecycle, ASkippedFrameRunsEverythingButTheDraw) {
  std::vector<std::string> log;
  Engine engine;
  HookLog hooks(&log);
  engine.AddSystem(hooks);
  FunctionBlueprint scene([&](Scene& s) {
    SceneObject& o = s.CreateObject("o");
    o.AddComponent<Recorder>(&log).logFrames = true;
    return std::vector<SceneObject*>{&o};
  });
  engine.ReplaceScene(scene);
  struct Case {
    FrameDraw draw;
    std::vector<std::string> hooks;
  };
  const Case cases[] = {
      {FrameDraw::Skip, {"begin", "o:start", "step", "o:frame", "end"}},
      {FrameDraw::Draw, {"begin", "step", "o:frame", "draw", "end"}},
      {FrameDraw::Skip, {"begin", "step", "o:frame", "end"}},
  };
  for (const Case& c : cases) {
    log.clear();
    engine.RunFrame(0.02f, c.draw);
    EXPECT_EQ(log, c.hooks);
  }
  EXPECT_EQ(engine.GetTime().frameCount, 3u) << "a skipped frame still counts";
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Objects go in waves (and new ones come) across frames, so the scene's lists are compacted
// in between: creation order, tag lookups, frame hooks and pending starts must not notice.
TEST(Lifecycle, RemovalKeepsCreationOrderThroughCompaction) {
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.GetScene();
  std::vector<std::string> alive;  // names in creation order
  int made = 0;
  auto make = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "o" + std::to_string(made++);
      SceneObject& o = scene.CreateObject(name);
      o.SetTag("Wave");
      o.AddComponent<Recorder>(&log).logFrames = true;
      std::vector<SceneObject*> batch{&o};
      scene.Awaken(batch);
      alive.push_back(name);
    }
  };
  // Destroys every `nth` live object from the `from`-th on, some now and some at the frame's end.
  auto cull = [&](std::size_t from, std::size_t nth) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < alive.size(); ++i) {
      if (i < from || (i - from) % nth != 0) {
        kept.push_back(alive[i]);
        continue;
      }
      SceneObject* o = scene.Find(alive[i]);
      ASSERT_NE(o, nullptr) << alive[i];
      if (i % 2 == 0) {
        scene.DestroyNow(*o);
      } else {
        scene.Destroy(*o);
      }
    }
    alive = kept;
  };
  // Runs the frame the marked ones go at the end of, then one more.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    engine.RunFrame(kFrame);
    std::vector<std::string> names;
    for (const SceneObject* o : scene.Objects()) names.push_back(o->Name());
    EXPECT_EQ(names, alive);
    const SceneObject* first = scene.FindFirstActiveWithTag("Wave");
    EXPECT_EQ(first == nullptr ? "" : first->Name(), alive.empty() ? "" : alive.front());
    log.clear();
    engine.RunFrame(kFrame);
    std::vector<std::string> framed;
    for (const std::string& line : log) {
      if (line.ends_with(":frame")) framed.push_back(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(framed, alive);
  };

  make(30);
  engine.RunFrame(kFrame);
  cull(0, 2);  // half of them: past the compaction threshold
  check("after half went");
  make(10);
  cull(5, 3);
  // Some of the new ones go before they ever start.
  check("after new ones came and a third of the rest went");
  cull(0, 1);
  check("after all went");
  make(3);
  scene.Find(alive.back())->SetTag("Other");
  scene.Find(alive.front())->SetTag("");
  EXPECT_EQ(scene.FindFirstActiveWithTag("Wave")->Name(), alive[1]);
  EXPECT_EQ(scene.FindFirstActiveWithTag("Other")->Name(), alive[2]);
}

}  // namespace
}  // namespace eng::test
