// A late-run stress frame of the real game scene with a ball count of its own: the run goes on
// at the levels of a fresh install (speed 1, power 1, no boosts) with the bot steering, and once
// six-block rows fill the view the benchmark keeps exactly N balls in flight, topping them up
// every frame from the game's straight ball template over the width of the view (power 1, so
// blocks stand longer). How many balls the cannon's own tuning fires does not move N. Timed per
// frame of 1/60 s with no window and no drawing (no sound device), so the figure is the game's
// logic and physics alone; the top-up clones are timed with the frame, as a cannon's are.
//
// Argument: N, 100, 250 and 500, so the three show how the cost grows with the balls (goal: in
// proportion to them). Counters: the balls alive after each frame (before the top-up) and the
// blocks, both averaged over the frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/registry.h"
#include "bench/support/scratch_dir.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/game/view_size.h"
#include "src/level/generator.h"
#include "src/player/ball.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than any benchmark run.
constexpr float kForever = 1.0e6f;
// From the seventh climbing row on rows have six blocks; three more fill the view with them.
constexpr int kSixBlockView = 1 + 6 + 4;
// Top-up balls start in this many lanes over the view's width and this many heights above the
// cannon, taken in turn, so they spread instead of leaving in one clump.
constexpr int kLanes = 23;
constexpr int kHeights = 7;
constexpr float kHeightStep = 0.35f;

// The game scene as the app wires it, with no renderer.
class StressedGame {
 public:
  StressedGame()
      : game_({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
               .dataDir = dataDir_.Path(),
               .autoplay = true}),
        registry_(skyvolley::BuildRegistry()),
        loader_(SKYVOLLEY_SOURCE_CONTENT_DIR, registry_) {
    game_.Bot()->SetPlaySeconds(kForever);
  }

  // Starts a run at a fresh install's levels and climbs until six-block rows fill the view.
  std::string Prepare() {
    std::vector<eng::Error> errors;
    ball_ = loader_.LoadTemplate("ball_straight", errors);
    if (ball_ == nullptr) return "the ball template does not load";
    Tovani::Data::SetShootingSpeed(1.0f);
    Tovani::Data::SetShootingPower(1);
    std::shared_ptr<const eng::Blueprint> scene = game_.Scenes().Prepare(1);
    if (scene == nullptr) return "the game scene does not load";
    game_.Engine().ReplaceScene(*scene, 1);
    for (int i = 0; i < 600 && !Running(); ++i) game_.RunFrame(kFrame);
    if (!Running()) return "the bot did not start a run";
    const auto* generator =
        game_.Engine().GetScene().Find("Generator")->GetComponent<Tovani::Generator>();
    for (int i = 0; i < 60 * 60 && generator->GenerationCount() < kSixBlockView && Running(); ++i) {
      game_.RunFrame(kFrame);
    }
    if (!Running()) return "the cannon did not survive the climb";
    const std::optional<eng::Vec2> view = Tovani::MainViewSize(game_.Engine().GetScene());
    if (!view) return "the game scene has no view";
    viewWidth_ = view->x;
    return {};
  }

  bool Running() {
    const Tovani::GameManager* controller = Controller();
    return controller != nullptr && controller->IsRunGoing();
  }
  // Not inlined, so that a profiler can tell the measured frames from the climb before them.
  [[gnu::noinline]] void Frame(int topUp) {
    const eng::Vec3 cannon = Controller()->Player->Position();
    for (int i = 0; i < topUp; ++i, ++spawned_) {
      const float lane = static_cast<float>(spawned_ % kLanes) + 0.5f;
      const float x = (lane / static_cast<float>(kLanes) - 0.5f) * viewWidth_;
      const float y = cannon.y + kHeightStep * static_cast<float>(spawned_ % kHeights);
      eng::SceneObject& ball = game_.Engine().GetScene().Clone(*ball_);
      ball.SetPosition({x, y, cannon.z});
      if (auto* b = ball.GetComponent<Tovani::Ball>()) b->SetShootingPower(1);
    }
    game_.RunFrame(kFrame);
  }
  int Count(const std::string& tag) {
    int n = 0;
    for (const eng::SceneObject* o : game_.Engine().GetScene().Objects())
      n += o->CompareTag(tag) ? 1 : 0;
    return n;
  }

 private:
  Tovani::GameManager* Controller() { return Tovani::FindGameManager(game_.Engine().GetScene()); }

  skyvolley::bench::ScratchDir dataDir_;
  skyvolley::GameHost game_;
  eng::ComponentRegistry registry_;
  eng::ContentLoader loader_;
  eng::TemplateRef ball_;
  float viewWidth_ = 0.0f;
  long spawned_ = 0;
};

void BM_StressFrame(benchmark::State& state) {
  eng::log::SetLevel(spdlog::level::warn);
  StressedGame game;
  if (const std::string error = game.Prepare(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int wanted = static_cast<int>(state.range(0));
  // A second of topping up first, so the balls are spread over the view when timing starts.
  int alive = game.Count(Tovani::Tags::Ball);
  for (int i = 0; i < 60; ++i) {
    game.Frame(std::max(0, wanted - alive));
    alive = game.Count(Tovani::Tags::Ball);
  }
  long blocks = 0;
  long balls = 0;
  for (auto _ : state) {
    game.Frame(std::max(0, wanted - alive));
    state.PauseTiming();
    if (!game.Running()) {
      state.SkipWithError("the run ended during the measurement");
      break;
    }
    alive = game.Count(Tovani::Tags::Ball);
    blocks += game.Count(Tovani::Tags::Block);
    balls += alive;
    state.ResumeTiming();
  }
  state.counters["blocks"] =
      benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
  state.counters["balls"] =
      benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StressFrame)
    ->ArgNames({"balls"})
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
