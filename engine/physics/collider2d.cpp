#include "engine/physics/collider2d.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ != nullptr) world_->ApplyTrigger(*this);
}

void Collider2D::ShapeChanged() {
  if (world_ != nullptr) world_->Reshape(*this);
}

void Collider2D::ResolveLayers() {
  constexpr int kLayers = 32;
  auto valid = [&](int layer, const char* setting) {
    if (layer >= 0 && layer < kLayers) return true;
    log::Get("physics").warn("{}: {} {} is not a layer (0 to {})", Object().Name(), setting, layer,
                             kLayers - 1);
    return false;
  };
  if (!valid(layer_, "layer")) layer_ = 0;
  ignoreMask_ = 0;
  for (int ignored : ignoreLayers_) {
    if (valid(ignored, "ignoreLayers")) ignoreMask_ |= LayerBit(ignored);
  }
}

void Collider2D::SetLayers(int layer, std::vector<int> ignored) {
  layer_ = layer;
  ignoreLayers_ = std::move(ignored);
  ResolveLayers();
  if (world_ != nullptr) world_->ApplyLayers(*this);
}

void Collider2D::OnEnabled() {
  ResolveLayers();
  if (PhysicsWorld* world = GetEngine().FindService<PhysicsWorld>()) world->Attach(*this);
}

void Collider2D::OnDisabled() {
  if (world_ != nullptr) world_->Detach(*this);
}

void Collider2D::OnDestroyed() {
  if (world_ != nullptr) world_->Detach(*this);
}

}  // namespace eng
