// Heap allocations per frame of the real game scene, counted on the main thread by a stand-in
// for the C library's allocator (no window, no drawing: the game's logic and physics alone):
//   - the menu, once the game scene has settled;
//   - a run the cannon plays by itself (nobody steers; it climbs until it hits a block): its
//     first 20 seconds or so, while the scene's kept clones still grow to what a run needs;
//   - a run the bot plays, for 60 seconds after 10 seconds of warming up, then the next 60
//     seconds, warmed (every kind of clone made and kept by then), then the 1.5 s after its
//     crash (the shake, the bar opening, the payout counting up as coins fly);
// each split into frames that lay a row of blocks, frames that drop a pickup, and the others; the
// frame of a crash is counted apart. Goal: 0 in every frame of a warmed run, a row's or not.
// A pickup lives until the cannon touches it, so every one the cannon misses stays in the scene
// below the view: the next pickup is built anew (no kept clone to take), and the scene's lists
// and the physics tree grow with the missed ones now and then. The bench says how many it kept.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_host.h"
#include "bench/alloc/counting_malloc.h"
#include "bench/support/scratch_dir.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/level/generator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Tally {
  long frames = 0;
  long allocating = 0;  // frames with at least one allocation
  std::uint64_t total = 0;
  std::uint64_t most = 0;

  void Add(std::uint64_t n) {
    ++frames;
    allocating += n > 0 ? 1 : 0;
    total += n;
    most = std::max(most, n);
  }
  void Print(const char* what) const {
    if (frames == 0) {
      std::printf("  %-28s no frames\n", what);
      return;
    }
    std::printf("  %-28s %5ld frames, %5ld allocate; mean %7.2f, most %5llu a frame\n", what,
                frames, allocating, static_cast<double>(total) / static_cast<double>(frames),
                static_cast<unsigned long long>(most));
  }
};

class Game {
 public:
  explicit Game(bool bot)
      : host_({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
               .dataDir = dir_.Path(),
               .autoplay = bot}) {
    if (host_.Bot() != nullptr) host_.Bot()->SetPlaySeconds(1.0e6f);
  }

  bool Boot() {
    if (!host_.LoadBootScene()) return false;
    return RunUntil([&] { return host_.Engine().ActiveSceneIndex() == 1; }, 60 * 30);
  }
  bool RunUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) host_.RunFrame(kFrame);
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host_.RunFrame(kFrame);
  }
  Tovani::Autoplay* Bot() { return host_.Bot(); }
  bool Running() {
    const Tovani::GameManager* game = Tovani::FindGameManager(host_.Engine().GetScene());
    return game != nullptr && game->IsRunGoing();
  }
  bool TapPlay() {
    for (eng::SceneObject* object : host_.Engine().GetScene().Objects()) {
      const auto* button = object->GetComponent<eng::Button>();
      if (button == nullptr || !button->AcceptsTaps()) continue;
      for (const eng::ButtonBinding& binding : button->OnClick()) {
        if (binding.method == "PlayButton") return host_.Ui().TapCentre(*object, host_.Input(), 1);
      }
    }
    return false;
  }
  // Pickups in the scene, the missed ones below the view among them.
  int PickUps() {
    int n = 0;
    for (const eng::SceneObject* object : host_.Engine().GetScene().Objects()) {
      n += object->CompareTag(Tovani::Tags::PowerUp) && !object->IsDestroying() ? 1 : 0;
    }
    return n;
  }
  int Rows() {
    eng::SceneObject* generator = host_.Engine().GetScene().Find("Generator");
    const auto* g = generator == nullptr ? nullptr : generator->GetComponent<Tovani::Generator>();
    return g == nullptr ? 0 : g->GenerationCount();
  }

  // Counts `frames` frames (fewer if the run ends when `whileRunning`), pickups and rows apart;
  // the frame in which the run ends goes to `ending`.
  void Count(int frames, bool whileRunning, Tally& steady, Tally& rows, Tally& pickups,
             Tally& ending) {
    for (int i = 0; i < frames && (!whileRunning || Running()); ++i) {
      const int before = Rows();
      const int pickupsBefore = PickUps();
      bench::TraceMark("frame", i);
      const std::uint64_t start = bench::Allocations();
      bench::StartCounting();
      host_.RunFrame(kFrame);
      bench::StopCounting();
      const std::uint64_t made = bench::Allocations() - start;
      if (whileRunning && !Running()) {
        ending.Add(made);
      } else {
        (PickUps() > pickupsBefore ? pickups : Rows() != before ? rows : steady).Add(made);
      }
    }
  }

 private:
  skyvolley::bench::ScratchDir dir_;
  skyvolley::GameHost host_;
};

}  // namespace

int main() {
  if (!bench::AllocationsCounted()) {
    std::printf("allocations are not counted in a sanitizer build; use the release preset\n");
    return 0;
  }
  eng::log::SetLevel(spdlog::level::warn);
  bench::CountOnThisThread();
  std::printf(
      "heap allocations a frame on the main thread (logic and physics, no drawing); goal: 0 in "
      "every frame once warmed\n");

  {
    Game menu(false);
    if (!menu.Boot()) {
      std::fprintf(stderr, "the game scene did not load\n");
      return 2;
    }
    menu.Frames(120);
    Tally steady, rows, pickups, ending;
    menu.Count(600, false, steady, rows, pickups, ending);
    std::printf("menu\n");
    steady.Print("steady frames");
  }
  {
    Game run(false);
    // Taps Play every half second until the run starts (the menu takes taps once it is in).
    int frame = 0;
    auto tapped = [&] {
      if (++frame % 30 == 0) run.TapPlay();
      return run.Running();
    };
    if (!run.Boot() || !run.RunUntil(tapped, 1200)) {
      std::fprintf(stderr, "the Play button did not start a run\n");
      return 2;
    }
    run.Frames(60);
    Tally steady, rows, pickups, ending;
    run.Count(60 * 60, true, steady, rows, pickups, ending);
    std::printf("run, nobody steering, warming (from 1 s in until the cannon hits a block)\n");
    steady.Print("other frames");
    rows.Print("frames laying a row");
    pickups.Print("frames dropping a pickup");
    ending.Print("the frame of the crash");
  }
  {
    Game run(true);
    if (!run.Boot() || !run.RunUntil([&] { return run.Running(); }, 600)) {
      std::fprintf(stderr, "the bot did not start a run\n");
      return 2;
    }
    run.Frames(600);
    Tally steady, rows, pickups, ending;
    run.Count(60 * 60, true, steady, rows, pickups, ending);
    std::printf("run, the bot steering, warming (10 s to 70 s)\n");
    steady.Print("other frames");
    rows.Print("frames laying a row");
    pickups.Print("frames dropping a pickup");
    Tally warmSteady, warmRows, warmPickups;
    run.Count(60 * 60, true, warmSteady, warmRows, warmPickups, ending);
    std::printf(
        "the same run, warmed (70 s to 130 s); %d pickups in the scene at its end, the missed "
        "kept\n",
        run.PickUps());
    warmSteady.Print("other frames");
    warmRows.Print("frames laying a row");
    warmPickups.Print("frames dropping a pickup");
    // The bot steers into a block once its time is up: the crash shakes the view, the bar opens
    // and the payout counts up while coins fly in.
    run.Bot()->SetPlaySeconds(0.0f);
    if (!run.RunUntil([&] { return !run.Running(); }, 60 * 60)) return 2;
    Tally after, unused, unusedPickups, none;
    run.Count(90, false, after, unused, unusedPickups, none);
    after.Print("1.5 s after the crash");
  }
  return 0;
}
