// The real game scene drawn frame by frame by the offscreen renderer, as a window would draw it:
//   - draw calls per frame in the menu and mid-run (goal: at most 8), and how many times over
//     the frame covers the play field, clears included, by its quads' bounding boxes (the
//     overdraw; goal: at most 1.2 in the menu, 2 mid-run);
//   - the longest frame from boot to game over, every frame drawn and presented, by the wall
//     clock (goal: at most 16.7 ms) and by the main thread's CPU time (goal: at most 8 ms), and
//     the five longest of each;
//   - the game scene's landing (its first frame), and how many of its pictures were made ahead;
//   - main-thread time of a steady menu frame.
//
//   build/release/bench/render/scene_draw_bench
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "bench/support/scratch_dir.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FrameRecord {
  std::uint64_t frame;
  int scene;
  std::string state;  // the run's state: menu, running, ended
  int drawCalls;
  int uploads;
  int madeAhead;   // uploads whose pixels were made ahead
  double covered;  // play fields covered
  double ms;       // wall time, the frame's pixels included
  double cpuMs;    // this thread's CPU time
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<int> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One frame as the window's loop runs it: update, draw, present.
FrameRecord Frame(skyvolley::GameHost& host, eng::Display& display) {
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuMs();
  host.RunFrame(1.0f / 60.0f, eng::FrameDraw::Draw);
  // Wait for the frame's pixels, as a vsynced window does; without it the offscreen renderer
  // queues frames and the next texture upload pays for all of them.
  SDL_Rect pixel{0, 0, 1, 1};
  std::uint32_t value = 0;
  SDL_RenderReadPixels(display.Renderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
  display.Present();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double cpuMs = ThreadCpuMs() - cpuStart;
  const eng::RenderStats stats = host.Renderer()->LastFrameStats();
  return {host.Engine().GetTime().frameCount,
          host.Engine().ActiveSceneIndex(),
          host.Report().state,
          stats.drawCalls,
          stats.textureUploads,
          stats.picturesMadeAhead,
          stats.fieldsCovered,
          ms,
          cpuMs};
}

void Summarise(const char* what, const std::vector<FrameRecord>& frames) {
  std::vector<int> calls;
  for (const FrameRecord& f : frames) calls.push_back(f.drawCalls);
  if (calls.empty()) {
    std::printf("%-22s no frames\n", what);
    return;
  }
  std::printf("%-22s %5zu frames, draw calls median %4.0f max %3d (goal at most 8)\n", what,
              frames.size(), Median(calls), *std::max_element(calls.begin(), calls.end()));
  std::vector<double> covered;
  for (const FrameRecord& f : frames) covered.push_back(f.covered);
  std::sort(covered.begin(), covered.end());
  std::printf(
      "%-22s overdraw (RenderStats.fieldsCovered: clears and quads sent, hidden ones left"
      " out): the field covered %.2f times (median), %.2f at most\n",
      "", covered[covered.size() / 2], covered.back());
}

void MenuFrames(const std::filesystem::path& dataDir, eng::Display& display) {
  skyvolley::GameHost host({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
                            .dataDir = dataDir,
                            .renderer = display.Renderer()});
  if (!host.LoadBootScene()) std::exit(2);
  std::vector<FrameRecord> menu;
  for (int i = 0; i < 900; ++i) {
    FrameRecord f = Frame(host, display);
    // The menu settles a second after the game scene lands.
    if (f.scene == 1 && i > 300) menu.push_back(f);
  }
  Summarise("menu (game scene)", menu);
  std::vector<double> ms;
  for (const FrameRecord& f : menu) ms.push_back(f.ms);
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    std::printf("menu frame time: median %.3f ms, 90th percentile %.3f ms\n", ms[ms.size() / 2],
                ms[ms.size() * 9 / 10]);
  }
}

void RunFrames(const std::filesystem::path& dataDir, eng::Display& display) {
  skyvolley::GameHost host({.contentRoot = SKYVOLLEY_SOURCE_CONTENT_DIR,
                            .dataDir = dataDir,
                            .seed = 5,
                            .autoplay = true,
                            .renderer = display.Renderer()});
  if (!host.LoadBootScene()) std::exit(2);
  std::vector<FrameRecord> all;
  while (!host.Bot()->Finished() && all.size() < 60u * 60 * 10) all.push_back(Frame(host, display));

  std::vector<FrameRecord> running;
  for (const FrameRecord& f : all) {
    if (f.state == "running") running.push_back(f);
  }
  Summarise("mid-run (autoplay)", running);
  // The frames before and of the first picture (the boot card, from frame 2 on).
  for (std::size_t i = 0; i < std::min<std::size_t>(2, all.size()); ++i) {
    std::printf("frame %zu (%s): %.2f ms wall, %.2f ms main-thread CPU\n", i + 1,
                i == 0 ? "the clear colour only" : "the first picture", all[i].ms, all[i].cpuMs);
  }
  // The game scene's landing: its first frame, which meets all of the menu's pictures at once.
  // The scene replaces the boot scene at the end of a frame, which is the first to report it.
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].scene != 1) continue;
    const FrameRecord& f = all[i + 1];
    std::printf(
        "the game scene's landing: frame %llu, %.2f ms wall, %.2f ms main-thread CPU, %d uploads"
        " (%d pictures made ahead on the boot card)\n",
        static_cast<unsigned long long>(f.frame), f.ms, f.cpuMs, f.uploads, f.madeAhead);
    break;
  }
  // The crash: the frame that first reports the run ended, and the next, which meet the pictures
  // and glyphs of the UI that opens then.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].state != "ended") continue;
    for (std::size_t j = i; j < std::min(i + 2, all.size()); ++j) {
      const FrameRecord& f = all[j];
      std::printf(
          "the game-over frame%s: frame %llu, %.2f ms wall, %.2f ms main-thread CPU, %d uploads"
          " (%d pictures made ahead)\n",
          j == i ? "" : " after", static_cast<unsigned long long>(f.frame), f.ms, f.cpuMs,
          f.uploads, f.madeAhead);
    }
    break;
  }
  // The very first frame opens the font and draws the boot scene's first pictures; the goal
  // starts counting there too. Wall time includes the offscreen rasteriser's threads, which other
  // work on the machine slows; the main thread's CPU time is what the frame itself costs.
  struct Figure {
    const char* label;
    double FrameRecord::*key;
    double goalMs;
  };
  for (const Figure& figure : {Figure{"wall", &FrameRecord::ms, 1000.0 / 60.0},
                               Figure{"main-thread CPU", &FrameRecord::cpuMs, 8.0}}) {
    const auto key = figure.key;
    std::vector<FrameRecord> sorted = all;
    std::sort(sorted.begin(), sorted.end(),
              [key](const auto& a, const auto& b) { return a.*key > b.*key; });
    int over = 0;
    for (const FrameRecord& f : all) over += f.*key > figure.goalMs ? 1 : 0;
    std::printf(
        "longest frame from boot to game over, %s: %zu frames, longest %.2f ms (goal at most "
        "%.1f ms), %d over it\n",
        figure.label, all.size(), sorted.front().*key, figure.goalMs, over);
    for (std::size_t i = 0; i < std::min<std::size_t>(5, sorted.size()); ++i) {
      const FrameRecord& f = sorted[i];
      std::printf(
          "  frame %5llu scene %d %-8s %7.2f ms wall %7.2f ms CPU, %2d draw calls, %2d uploads\n",
          static_cast<unsigned long long>(f.frame), f.scene, f.state.c_str(), f.ms, f.cpuMs,
          f.drawCalls, f.uploads);
    }
  }
}

}  // namespace

int main() {
  eng::log::SetLevel(spdlog::level::warn);
  const skyvolley::bench::ScratchDir scratch;
  if (scratch.Path().empty()) return 2;
  const std::filesystem::path& dataDir = scratch.Path();
  {
    eng::Display display;
    if (const eng::Result<> opened = display.Open({.headless = true}); !opened) {
      std::fprintf(stderr, "%s\n", opened.Error().Message().c_str());
      return 2;
    }
    RunFrames(dataDir / "run", display);
    MenuFrames(dataDir / "menu", display);
  }
  return 0;
}
