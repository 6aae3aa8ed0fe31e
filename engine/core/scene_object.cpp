#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace eng {
namespace {
std::uint64_t NextTransformVersion() {
  static std::uint64_t counter = 1;
  return ++counter;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  scene_->IndexTag(*this, old);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!awake_) return;
  UpdateActivity(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::UpdateActivity(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // By index over the components present now: a hook may add components (AddComponent starts
    // those itself) and so move the vector.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && !destroyed_; ++i) {
      Component& c = *components_[i];
      if (now) {
        scene_->ActivateComponent(c);
      } else {
        scene_->DeactivateComponent(c);
      }
    }
  }
  // Children are visited after the parent's components, so a parent hears OnEnabled first.
  for (SceneObject* child : std::vector<SceneObject*>(children_)) {
    if (child->awake_) child->UpdateActivity(activeInHierarchy_);
  }
}

void SceneObject::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  BumpTransform();
}

void SceneObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  BumpTransform();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  BumpTransform();
}

void SceneObject::BumpTransform() {
  transformVersion_ = NextTransformVersion();
  for (SceneObject* child : children_) child->BumpTransform();
}

std::uint64_t SceneObject::TransformVersion() const {
  return transformVersion_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const SceneObject* o = this;
  Vec3 p = local;
  while (o != nullptr) {
    const Vec2 scaled{p.x * o->localScale_.x, p.y * o->localScale_.y};
    const Vec2 turned = Rotate(scaled, o->localRotation_);
    p = Vec3{turned.x, turned.y, p.z * o->localScale_.z} + o->localPosition_;
    o = o->parent_;
  }
  return p;
}

Vec3 SceneObject::Position() const {
  return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

void SceneObject::SetPosition(Vec3 position) {
  if (parent_ == nullptr) {
    SetLocalPosition(position);
    return;
  }
  // Invert the parent's transform: subtract its position, unrotate, unscale.
  const Vec3 origin = parent_->Position();
  const Vec3 scale = parent_->LossyScale();
  const Vec2 unturned = Rotate((position - origin).xy(), -parent_->Rotation());
  auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
  SetLocalPosition({safeDiv(unturned.x, scale.x), safeDiv(unturned.y, scale.y),
                    safeDiv(position.z - origin.z, scale.z)});
}

float SceneObject::Rotation() const {
  float r = 0.0f;
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) r += o->localRotation_;
  return r;
}

Vec3 SceneObject::LossyScale() const {
  Vec3 s{1.0f, 1.0f, 1.0f};
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  }
  return s;
}

void SceneObject::Translate(Vec3 delta) {
  const Vec2 turned = Rotate(delta.xy(), Rotation());
  SetPosition(Position() + Vec3{turned.x, turned.y, delta.z});
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
    assert(p != this && "an object cannot become its own descendant");
    if (p == this) return;
  }
  const Vec3 world = Position();
  ++scene_->hierarchyVersion_;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    SetPosition(world);
  } else {
    BumpTransform();
  }
  if (awake_) UpdateActivity(parent_ == nullptr || parent_->activeInHierarchy_);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(ref);
  if (awake_ && activeInHierarchy_) scene_->ActivateComponent(ref);
  return ref;
}

void SceneObject::KeepAcrossLoads() {
  if (parent_ != nullptr) SetParent(nullptr, true);
  keepAcrossLoads_ = true;
}

void SceneObject::SendTriggerBegin(SceneObject& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // Checked before every component: an earlier one may have destroyed either side.
    if (IsDestroying() || other.IsDestroying()) return;
    Component& c = *components_[i];
    if (c.IsActiveAndEnabled()) c.OnTriggerBegin(other);
  }
}

}  // namespace eng
