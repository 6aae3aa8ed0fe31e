// Collider2D: the shape of an object for contacts; BoxCollider2D and CircleCollider2D are the
// shapes themselves.
//
// Settings shared by every collider (content files):
//   isTrigger  overlaps are reported (OnTriggerBegin) instead of colliding (false)
//   offset     centre of the shape in the object's own space, in unscaled units ((0, 0))
//   layer         the collider's layer, 0 to 31 (0)
//   ignoreLayers  layers whose colliders this one never meets ([]); a pair meets only when
//                 neither ignores the other's layer. A trigger that ignores its own layer (a
//                 ball among many in flight) is kept out of Box2D's pair finding altogether and
//                 tested directly against the other colliders in reach, so a crowd of them
//                 costs no test of one against another.
//
// A collider rides on the Rigidbody2D of its own object, or without one is body-less: it stays
// where its transform puts it. Its size follows the object's world scale, and is fitted again
// whenever that scale changes. Several colliders may share one object.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
namespace physics {
class TriggerListener;
}

// A collider's shape in its object's space, world scale applied.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 halfSize;        // a box's half width and half height
  float radius = 0.0f;  // a circle's radius
};

class Collider2D : public Component {
 public:
  // An overlap-only collider when true, a solid one when false.
  void SetTrigger(bool trigger);
  bool IsTrigger() const { return isTrigger_; }
  Vec2 Offset() const { return offset_; }
  int Layer() const { return layer_; }
  // Puts the collider on `layer` and makes it ignore the `ignored` layers (see above).
  void SetLayers(int layer, std::vector<int> ignored);
  // False when either collider ignores the other's layer.
  bool Meets(const Collider2D& other) const {
    return (ignoreMask_ & LayerBit(other.layer_)) == 0 &&
           (other.ignoreMask_ & LayerBit(layer_)) == 0;
  }

  // A trigger that ignores its own layer: one of a crowd that never meets itself.
  bool IsCrowdMember() const { return isTrigger_ && (ignoreMask_ & LayerBit(layer_)) != 0; }

  // The shape for an object of this world scale (x, y).
  virtual ColliderShape FitShape(Vec2 scale) const = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  // A shape setting changed: the fixture, if any, is fitted again at once.
  void ShapeChanged();
  // Holds nothing of a world (no fixture, body or crowd entry), as after OnDestroyed.
  bool Released() const {
    return world_ == nullptr && fixture_ == nullptr && ownBody_ == nullptr && !inCrowd_;
  }

  // Declares the shared settings for a concrete collider type T.
  template <class T>
  static void DescribeCollider(Fields<T>& f) {
    f("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_));
    f("offset", static_cast<Vec2 T::*>(&Collider2D::offset_));
    f("layer", static_cast<int T::*>(&Collider2D::layer_));
    f("ignoreLayers", static_cast<std::vector<int> T::*>(&Collider2D::ignoreLayers_));
  }

 private:
  friend class PhysicsWorld;
  friend class physics::TriggerListener;

  static std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }
  // Checks the layer settings (a bad one is logged and taken as 0 / dropped) and caches the mask.
  void ResolveLayers();

  bool isTrigger_ = false;
  Vec2 offset_;
  int layer_ = 0;
  std::vector<int> ignoreLayers_;
  std::uint32_t ignoreMask_ = 0;

  // Set while the collider is in a world.
  PhysicsWorld* world_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;        // the static body of a body-less collider
  std::size_t slot_ = 0;             // index in the world's list of colliders
  bool inCrowd_ = false;             // in the world as a crowd member, with no fixture
  std::size_t crowdSlot_ = 0;        // index in the world's crowd
  std::uint64_t serial_ = 0;         // names this fixture or crowd entry; never reused
  std::uint64_t syncedVersion_ = 0;  // transform version the own body last agreed with
  std::uint64_t fittedVersion_ = 0;  // transform version the shape was last checked against
  Vec2 fittedScale_;
};

}  // namespace eng
