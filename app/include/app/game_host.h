// GameHost: the game put together once, for the app, the tests and the benchmarks. It owns the
// preference store, input, platform, physics, the renderer (when given an SDL renderer), the UI,
// sound, the run report, the engine and, for autoplay runs, the bot; it registers them with the
// engine and adds the systems in frame order:
//
//   bot (its pointer events go out in the frame it decides on them), physics, renderer, UI
//
//   skyvolley::GameHost host({.contentRoot = root, .dataDir = dir, .seed = 3, .autoplay = true});
//   if (!host.LoadBootScene()) return 2;  // the reasons are in the log
//   while (!host.Bot()->Finished()) host.RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);
//
// The engine is the last member, so it goes first and its scene's teardown still finds every
// service; the renderer, when there is one, goes before the SDL renderer's owner (the Display).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/registry.h"
#include "engine/audio/audio_system.h"
#include "engine/content/build_index_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/reference_screen.h"
#include "engine/core/result.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "src/autoplay/autoplay.h"
#include "src/game/run_report.h"

struct SDL_Renderer;

namespace skyvolley {

struct GameHostConfig {
  std::filesystem::path contentRoot;
  std::filesystem::path dataDir;  // where the preference store lives
  std::uint64_t seed = 1;         // seeds the engine's random source and the bot
  bool autoplay = false;          // the bot plays
  Tovani::BotStrategy strategy = Tovani::BotStrategy::Crash;  // how it plays
  // Draws with this SDL renderer, which must outlive the host; null draws nothing and the window
  // is `screen` pixels (a phone-sized portrait one unless told; see SetWindowSize).
  SDL_Renderer* renderer = nullptr;
  eng::Vec2 screen = eng::kReferencePortraitSize;
  bool headless = true;  // sound on SDL's silent dummy device
  // The world and the UI lie in a field of this shape, as large as fits the window.
  eng::Vec2 fieldAspect{9.0f, 16.0f};
};

class GameHost {
 public:
  explicit GameHost(const GameHostConfig& config);
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;
  ~GameHost();

  // Loads build index 0 now, or says it cannot (the reasons are in the log).
  eng::Result<> LoadBootScene();
  // One frame of `seconds`; drawn only with `draw` and a renderer. The play field follows the
  // window first (the renderer's output, else the size last set), so a resized window lays out
  // at its new size from this frame on.
  void RunFrame(float seconds, eng::FrameDraw draw = eng::FrameDraw::Draw);
  // Where the play field lies in the window now.
  eng::PlayField Field() const;
  // The window of a host without a renderer is now `pixels` (a headless resize).
  void SetWindowSize(eng::Vec2 pixels) { screen_ = pixels; }

  eng::Engine& Engine() { return engine_; }
  const eng::BuildIndexSource& Scenes() const { return scenes_; }
  eng::Prefs& Prefs() { return prefs_; }
  eng::InputQueue& Input() { return input_; }
  eng::Platform& Platform() { return platform_; }
  eng::UiSystem& Ui() { return ui_; }
  eng::AudioSystem& Audio() { return audio_; }
  const Tovani::RunReport& Report() const { return report_; }
  // Null without an SDL renderer.
  eng::Renderer* Renderer() { return renderer_.get(); }
  // Null unless the bot plays.
  Tovani::Autoplay* Bot() { return bot_ ? &*bot_ : nullptr; }

 private:
  eng::ComponentRegistry registry_;
  eng::ContentLoader loader_;
  eng::BuildIndexSource scenes_;
  eng::Prefs prefs_;
  eng::InputQueue input_;
  eng::Platform platform_;
  eng::PhysicsWorld physics_;
  std::unique_ptr<eng::Renderer> renderer_;
  eng::UiSystem ui_;
  eng::AudioSystem audio_;
  Tovani::RunReport report_;
  std::optional<Tovani::Autoplay> bot_;
  eng::Vec2 screen_;
  eng::Vec2 fieldAspect_;
  eng::Engine engine_;
};

}  // namespace skyvolley
