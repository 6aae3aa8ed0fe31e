#include "app/game_host.h"

#include <memory>

#include "engine/platform/heap_settings.h"

namespace skyvolley {
namespace {

// The field width the game's drag settings (the pad's sensitivity, the steering keys' speed) are
// tuned at: drags are measured in its pixels whatever the window.
constexpr float kDragReferenceWidth = eng::kReferencePortraitSize.x;

}  // namespace

GameHost::GameHost(const GameHostConfig& config)
    : registry_(BuildRegistry()),
      loader_(config.contentRoot, registry_),
      scenes_(loader_),
      prefs_(config.dataDir),
      audio_({.headless = config.headless, .deferDevice = !config.headless}),
      screen_(config.screen),
      fieldAspect_(config.fieldAspect),
      engine_(config.seed) {
  eng::KeepLargeBlocksInHeap();  // before the boot scene's pictures and the game scene's files
  if (config.renderer != nullptr) {
    renderer_ = std::make_unique<eng::Renderer>(config.renderer);
    renderer_->SetFieldAspect(fieldAspect_);
  }
  if (config.autoplay) bot_.emplace(config.seed, config.strategy);
  platform_.SetField(Field());
  platform_.SetHeadless(config.headless);
  ui_.SetDragReferenceWidth(kDragReferenceWidth);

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

eng::Result<> GameHost::LoadBootScene() {
  const std::shared_ptr<const eng::Blueprint> boot = scenes_.Prepare(0);
  if (boot == nullptr)
    return eng::Error{"", "the boot scene could not be loaded (see the log above)"};
  engine_.ReplaceScene(*boot, 0);
  return {};
}

eng::PlayField GameHost::Field() const {
  return renderer_ != nullptr ? renderer_->Field() : eng::PlayField::Fit(screen_, fieldAspect_);
}

void GameHost::RunFrame(float seconds, eng::FrameDraw draw) {
  platform_.SetField(Field());
  engine_.RunFrame(seconds, renderer_ != nullptr ? draw : eng::FrameDraw::Skip);
}

}  // namespace skyvolley
