#include "app/game_host.h"

#include <memory>

namespace skyvolley {

GameHost::GameHost(const GameHostConfig& config)
    : registry_(BuildRegistry()),
      loader_(config.contentRoot, registry_),
      scenes_(loader_),
      prefs_(config.dataDir),
      audio_({.headless = config.headless}),
      screen_(config.screen),
      engine_(config.seed) {
  if (config.renderer != nullptr) renderer_ = std::make_unique<eng::Renderer>(config.renderer);
  if (config.autoplay) bot_.emplace(config.seed, config.strategy);
  platform_.SetScreenSize(renderer_ != nullptr ? renderer_->ScreenSize() : screen_);

  engine_.SetService(&prefs_);
  engine_.SetService(&input_);
  engine_.SetService(&platform_);
  engine_.SetService(&physics_);
  if (renderer_ != nullptr) engine_.SetService(renderer_.get());
  engine_.SetService(&ui_);
  engine_.SetService(&audio_);
  engine_.SetService(&report_);
  if (bot_) engine_.AddSystem(*bot_);
  engine_.AddSystem(physics_);
  if (renderer_ != nullptr) engine_.AddSystem(*renderer_);
  engine_.AddSystem(ui_);
  engine_.SetSceneSource(&scenes_);
}

GameHost::~GameHost() = default;

bool GameHost::LoadBootScene() {
  const std::shared_ptr<const eng::Blueprint> boot = scenes_.Prepare(0);
  if (boot == nullptr) return false;
  engine_.ReplaceScene(*boot, 0);
  return true;
}

void GameHost::RunFrame(float seconds, eng::FrameDraw draw) {
  if (renderer_ != nullptr) platform_.SetScreenSize(renderer_->ScreenSize());
  engine_.RunFrame(seconds, renderer_ != nullptr ? draw : eng::FrameDraw::Skip);
}

}  // namespace skyvolley
