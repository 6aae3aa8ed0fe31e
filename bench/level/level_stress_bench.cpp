// A late-run stress frame of the real game scene: six-block rows all over the view, triple mode
// and the speed boost stacked three times (eight times the stored rate of fire), the bot
// steering. Timed per frame of 1/60 s with no window and no drawing (sound on a silent device),
// so the figure is the game's logic and physics alone.
//
// Arguments: the stored shooting speed in tenths and the stored power. At the levels of a fresh
// install (10, 1) the boosted volleys clear rows almost as they come; the levels of a player far
// into the upgrades (20, 5) give blocks of 10 to 39 points that stay in view longer; (30, 5) puts
// about 250 balls in flight, so the three show how the cost grows with the balls (goal: in
// proportion to them).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "bench/support/scratch_dir.h"
#include "engine/core/log.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/level/generator.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Boosts that outlast any benchmark run.
constexpr float kForever = 1.0e6f;
// From the seventh climbing row on rows have six blocks; three more fill the view with them.
constexpr int kSixBlockView = 1 + 6 + 4;

// The game scene as the app wires it, with no renderer.
class StressedGame {
 public:
  StressedGame()
      : game_({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
               .dataDir = dataDir_.Path(),
               .autoplay = true}) {
    game_.Bot()->SetPlaySeconds(kForever);
  }

  // Stores the upgrade levels, starts a run, stacks the boosts and climbs until six-block rows
  // fill the view.
  std::string Prepare(float shootingSpeed, int shootingPower) {
    Tovani::Data::SetShootingSpeed(shootingSpeed);
    Tovani::Data::SetShootingPower(shootingPower);
    std::shared_ptr<const eng::Blueprint> scene = game_.Scenes().Prepare(1);
    if (scene == nullptr) return "the game scene does not load";
    game_.Engine().ReplaceScene(*scene, 1);
    for (int i = 0; i < 600 && !Running(); ++i) game_.RunFrame(kFrame);
    if (!Running()) return "the bot did not start a run";

    auto* player = Controller()->Player->GetComponent<Tovani::PlayerBehaviour>();
    eng::SceneObject& boosts = game_.Engine().GetScene().CreateObject("BenchBoosts");
    auto& speed = boosts.AddComponent<Tovani::PowerUp>();
    speed.Set(Tovani::PowerUp::PowerUpType::SPEED, kForever);
    auto& triple = boosts.AddComponent<Tovani::PowerUp>();
    triple.Set(Tovani::PowerUp::PowerUpType::TRIPLE, kForever);
    for (int i = 0; i < 3; ++i) player->ActivateSpeed(speed);
    player->ActivateTriple(triple);

    const auto* generator =
        game_.Engine().GetScene().Find("Generator")->GetComponent<Tovani::Generator>();
    for (int i = 0; i < 60 * 60 && generator->GenerationCount() < kSixBlockView && Running(); ++i) {
      game_.RunFrame(kFrame);
    }
    if (!Running()) return "the cannon did not survive the climb";
    return {};
  }

  bool Running() {
    const Tovani::GameManager* controller = Controller();
    return controller != nullptr && controller->IsRunGoing();
  }
  // Not inlined, so that a profiler can tell the measured frames from the climb before them.
  [[gnu::noinline]] void Frame() { game_.RunFrame(kFrame); }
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
};

void BM_LateRunStressFrame(benchmark::State& state) {
  eng::log::SetLevel(spdlog::level::warn);
  StressedGame game;
  const float speed = static_cast<float>(state.range(0)) / 10.0f;
  const int power = static_cast<int>(state.range(1));
  if (const std::string error = game.Prepare(speed, power); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  long blocks = 0;
  long balls = 0;
  for (auto _ : state) {
    game.Frame();
    state.PauseTiming();
    if (!game.Running()) {
      state.SkipWithError("the run ended during the measurement");
      break;
    }
    blocks += game.Count(Tovani::Tags::Block);
    balls += game.Count(Tovani::Tags::Ball);
    state.ResumeTiming();
  }
  state.counters["blocks"] =
      benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
  state.counters["balls"] =
      benchmark::Counter(static_cast<double>(balls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LateRunStressFrame)
    ->ArgNames({"speed10", "power"})
    ->Args({10, 1})
    ->Args({20, 5})
    ->Args({30, 5})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
