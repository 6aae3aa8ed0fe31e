// What drawing a busy frame costs: 300 sprites on 10 textures and 30 world texts, drawn by the
// offscreen renderer at the default 540 x 960 window. Counters: drawCalls and textureUploads of
// the last measured (steady) frame; the time is one frame: update, draw and present.
//
// BM_WorldTexts: the main thread's CPU time of a frame of 60 outlined world texts (the numbers
// of ten rows of blocks) that keep their words and size, updated and queued but not presented:
// what laying them out and placing their glyphs costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"

namespace {

constexpr int kSprites = 300;
constexpr int kTexts = 30;
const char* const kArt[10] = {"ball.svg",           "block_blue_1.svg",   "block_green_2.svg",
                              "block_purple_3.svg", "block_yellow_4.svg", "block_lightgreen_1.svg",
                              "powerup_power.svg",  "powerup_speed.svg",  "particle.svg",
                              "shooter_1.svg"};

eng::SceneObject& Spawn(eng::Scene& scene, const std::string& name, eng::Vec3 at) {
  eng::SceneObject& o = scene.CreateObject(name);
  o.SetPosition(at);
  return o;
}

// A headless display, an engine drawing with a renderer, and a camera waiting to wake with
// what the benchmark adds to `batch`.
struct Stage {
  eng::Display display;
  eng::Engine engine;
  std::optional<eng::Renderer> renderer;
  std::vector<eng::SceneObject*> batch;

  bool Open(benchmark::State& state) {
    if (const eng::Result<> opened = display.Open({.headless = true}); !opened) {
      state.SkipWithError(opened.Error().Message().c_str());
      return false;
    }
    renderer.emplace(display.Renderer());
    engine.AddSystem(*renderer);
    engine.SetService<eng::Renderer>(&*renderer);
    eng::SceneObject& cam = Spawn(engine.GetScene(), "camera", {0, 0, -10});
    cam.AddComponent<eng::Camera>();
    batch.push_back(&cam);
    return true;
  }
};

// `grouped`: each texture has a sorting order of its own (how the game's layers look);
// otherwise textures alternate within one sorting order, the worst case for batching.
void DrawBusyFrame(benchmark::State& state, bool grouped) {
  Stage stage;
  if (!stage.Open(state)) return;
  eng::Display& display = stage.display;
  eng::Engine& engine = stage.engine;
  eng::Renderer& renderer = *stage.renderer;
  eng::Scene& scene = engine.GetScene();
  std::vector<eng::SceneObject*>& batch = stage.batch;
  const std::filesystem::path art = std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "content/art";
  for (int i = 0; i < kSprites; ++i) {
    const int texture = i % 10;
    eng::SceneObject& o = Spawn(
        scene, "sprite",
        {-2.5f + 0.33f * static_cast<float>(i % 16), -4.5f + 0.3f * static_cast<float>(i / 16), 0});
    o.SetLocalScale({0.3f, 0.3f, 1});
    auto& sprite = o.AddComponent<eng::SpriteDisplay>();
    sprite.SetSprite(*eng::LoadSprite(art / kArt[texture]));
    sprite.SetSortingOrder(grouped ? texture : 0);
    batch.push_back(&o);
  }
  for (int i = 0; i < kTexts; ++i) {
    eng::SceneObject& o = Spawn(
        scene, "label",
        {-2.0f + 0.8f * static_cast<float>(i % 6), -3.0f + 1.2f * static_cast<float>(i / 6), 0});
    auto& text = o.AddComponent<eng::WorldText>();
    text.SetText(std::to_string(7 * i + 3));
    text.SetOutlineWidth(2);
    text.SetSortingOrder(20);
    batch.push_back(&o);
  }
  scene.Awaken(batch);
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);  // rasterise everything once

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine.RunFrame(1.0f / 60.0f);
    display.Present();
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const eng::RenderStats stats = renderer.LastFrameStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["textureUploads"] = stats.textureUploads;
  state.counters["us_per_frame"] = spent.count() / static_cast<double>(state.iterations());
}

void BM_BusyFrameLayered(benchmark::State& state) {
  DrawBusyFrame(state, true);
}
void BM_BusyFrameInterleaved(benchmark::State& state) {
  DrawBusyFrame(state, false);
}

void BM_WorldTexts(benchmark::State& state) {
  Stage stage;
  if (!stage.Open(state)) return;
  eng::Display& display = stage.display;
  eng::Engine& engine = stage.engine;
  eng::Scene& scene = engine.GetScene();
  std::vector<eng::SceneObject*>& batch = stage.batch;
  for (int i = 0; i < 60; ++i) {
    eng::SceneObject& o = Spawn(
        scene, "label",
        {-2.5f + 1.0f * static_cast<float>(i % 6), -4.5f + 0.9f * static_cast<float>(i / 6), 0});
    auto& text = o.AddComponent<eng::WorldText>();
    text.SetText(std::to_string(13 * i + 7));
    text.SetOutlineWidth(2);
    text.SetMaxWidth(0.9f);
    batch.push_back(&o);
  }
  scene.Awaken(batch);
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(1.0f / 60.0f);
    display.Present();
  }
  int frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0f / 60.0f);
    // Present now and then, so the renderer's queue stays short; untimed.
    if (++frames % 64 == 0) {
      state.PauseTiming();
      display.Present();
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_BusyFrameLayered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameInterleaved)->Unit(benchmark::kMicrosecond);

}  // namespace
