#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/core/recorder.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Fixture {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  SceneObject* object = nullptr;
  Recorder* recorder = nullptr;

  Fixture() {
    Scene& scene = engine.GetScene();
    object = &scene.CreateObject("o");
    recorder = &object->AddComponent<Recorder>(&log);
    std::vector<SceneObject*> batch{object};
    scene.Awaken(batch);
    engine.RunFrame(kFrame);
    log.clear();
  }
  // Frames until the log first holds `entry`, or -1 within `limit` frames.
  int FramesUntil(const std::string& entry, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      engine.RunFrame(kFrame);
      if (std::find(log.begin(), log.end(), entry) != log.end()) return i;
    }
    return -1;
  }
};

TEST(Scheduling, ACallRunsInTheFirstFrameAfterItsDelay) {
  Fixture f;
  f.recorder->Schedule("Ping", 0.4f);
  EXPECT_EQ(f.FramesUntil("o:ping"), 24);
  f.log.clear();
  EXPECT_EQ(f.FramesUntil("o:ping", 60), -1);  // once only
}

TEST(Scheduling, CancellingByNameDropsEveryPendingCallOfThatName) {
  Fixture f;
  f.recorder->Schedule("Ping", 0.1f);
  f.recorder->Schedule("Ping", 0.2f);
  f.recorder->Schedule("Add", 0.2f);
  f.recorder->CancelScheduled("Ping");
  EXPECT_EQ(f.FramesUntil("o:add 0", 30), 12);
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "o:ping"), 0);
}

TEST(Scheduling, ADestroyedObjectsPendingCallsNeverRun) {
  Fixture f;
  f.recorder->Schedule("Ping", 0.05f);
  f.engine.GetScene().Destroy(*f.object);
  EXPECT_EQ(f.FramesUntil("o:ping", 30), -1);
}

TEST(Scheduling, ACallCanCancelAnotherCallDueInTheSameFrame) {
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.GetScene();
  struct Canceller : Component {
    explicit Canceller(Component* other) : other_(other) { Expose("Cancel", &Canceller::Cancel); }
    void Cancel() { other_->CancelScheduled("Ping"); }
    Component* other_;
  };
  SceneObject& o = scene.CreateObject("o");
  Recorder& recorder = o.AddComponent<Recorder>(&log);
  Canceller& canceller = o.AddComponent<Canceller>(&recorder);
  std::vector<SceneObject*> batch{&o};
  scene.Awaken(batch);
  canceller.Schedule("Cancel", 0.01f);
  recorder.Schedule("Ping", 0.01f);
  engine.RunFrame(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "o:ping"), 0);
}

// Names longer than a string's own buffer, as the cannon's boost expiries are.
struct LongNamed : Component {
  explicit LongNamed(std::vector<std::string>* log) : log_(log) {
    Expose("PingAfterTheLongWait", &LongNamed::Ping);
  }
  void Ping() { log_->push_back("long ping"); }
  std::vector<std::string>* log_;
};

TEST(Scheduling, ALongNameRunsAtItsDueTimeAfterTheCallersStringIsGone) {
  Fixture f;
  auto& named = f.object->AddComponent<LongNamed>(&f.log);
  auto name = std::make_unique<std::string>("PingAfterTheLongWait");
  named.Schedule(*name, 0.4f);
  named.Schedule(*name, 0.5f);
  name->assign(name->size(), 'x');
  name.reset();
  EXPECT_EQ(f.FramesUntil("long ping"), 24);
  named.CancelScheduled(std::string("PingAfterTheLongWait"));  // the second one
  f.log.clear();
  EXPECT_EQ(f.FramesUntil("long ping", 60), -1);
}

TEST(Scheduling, AnUnknownLongNameIsReportedWhenItFallsDue) {
  Fixture f;
  log::CaptureLog capture;
#ifdef NDEBUG
  f.recorder->Schedule(std::string("NoSuchLongNamedMethod"), 0.4f);
  const std::string message = "o: scheduled call 'NoSuchLongNamedMethod' names no exposed method";
  for (int i = 1; i < 24; ++i) f.engine.RunFrame(kFrame);
  EXPECT_FALSE(capture.Contains(spdlog::level::err, message));
  f.engine.RunFrame(kFrame);
  EXPECT_TRUE(capture.Contains(spdlog::level::err, message));
#elif GTEST_HAS_DEATH_TEST
  // A debug build stops at once: such a call is a fault of the code that schedules it.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(f.recorder->Schedule(std::string("NoSuchLongNamedMethod"), 0.4f),
               "Schedule names a method the component did not expose");
#endif
}

// A scheduled call carries no argument, which counts as 0: a method whose range leaves 0 out is
// not called, and the refusal is the one thing said of it.
TEST(Scheduling, ARefusedArgumentIsReportedAsARefusalOnly) {
  Fixture f;
  struct Ranged : Component {
    Ranged() { Expose("Pick", &Ranged::Pick, ArgRange{1, 5}); }
    void Pick(int value) { picked = value; }
    int picked = -1;
  };
  auto& ranged = f.object->AddComponent<Ranged>();
  log::CaptureLog capture;
  ranged.Schedule("Pick", 0.01f);
  f.engine.RunFrame(kFrame);
  EXPECT_EQ(ranged.picked, -1);
  EXPECT_TRUE(capture.Contains(
      spdlog::level::warn, "o: \"Pick\" not called: expected an argument from 1 to 5, got none"));
  EXPECT_FALSE(
      capture.Contains(spdlog::level::err, "o: scheduled call 'Pick' names no exposed method"));
}

Routine CountFrames(std::vector<std::string>* log, const Time* time) {
  log->push_back("frame " + std::to_string(time->frameCount));
  co_await NextFrame{};
  log->push_back("frame " + std::to_string(time->frameCount));
  co_await WaitSeconds{0.5f};
  log->push_back("frame " + std::to_string(time->frameCount));
}

TEST(Routines, WaitAFrameAndSecondsOfGameTime) {
  Fixture f;
  f.recorder->StartRoutine(CountFrames(&f.log, &f.engine.GetTime()));
  for (int i = 0; i < 40; ++i) f.engine.RunFrame(kFrame);
  // Started in frame 1; the next frame is 2; 0.5 s of 1/60 s frames later is frame 32.
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame 1", "frame 2", "frame 32"}));
}

TEST(Routines, TimeScaleStretchesGameSecondsAndDestructionEndsTheRoutine) {
  Fixture f;
  f.engine.GetTime().timeScale = 0.5f;
  f.recorder->StartRoutine(CountFrames(&f.log, &f.engine.GetTime()));
  for (int i = 0; i < 40; ++i) f.engine.RunFrame(kFrame);
  auto frameEntries = [&] {
    return std::count_if(f.log.begin(), f.log.end(),
                         [](const std::string& s) { return s.starts_with("frame"); });
  };
  EXPECT_EQ(frameEntries(), 2);  // 0.5 game seconds need 60 frames now
  f.engine.GetScene().Destroy(*f.object);
  for (int i = 0; i < 40; ++i) f.engine.RunFrame(kFrame);
  EXPECT_EQ(frameEntries(), 2);
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST(Routines, AFailingRoutineIsLoggedAndDropped) {
  Fixture f;
  log::CaptureLog capture;
  f.recorder->StartRoutine(Throws());
  f.engine.RunFrame(kFrame);
  f.engine.RunFrame(kFrame);
  EXPECT_TRUE(capture.Contains(spdlog::level::err, "o: a routine failed: boom"));
}

}  // namespace
}  // namespace eng::test
