// Component types the content suites load: one setting of every built-in kind, and one with none.
#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"

namespace eng::test {

enum class Lane { Straight, Left, Right };

// A base with a setting of its own, declared by the derived type.
class ProbeBase : public Component {
 public:
  float baseSpeed = 2.5f;
};

class Probe : public ProbeBase {
 public:
  static void Describe(Fields<Probe>& f) {
    f("count", &Probe::count);
    f("speed", &Probe::speed);
    f("on", &Probe::on);
    f("label", &Probe::label);
    f("offset", &Probe::offset);
    f("spot", &Probe::spot);
    f("tint", &Probe::tint);
    f.Enum("lane", &Probe::lane,
           {{"STRAIGHT", Lane::Straight}, {"LEFT", Lane::Left}, {"RIGHT", Lane::Right}});
    f("steps", &Probe::steps);
    f("target", &Probe::target);
    f("peer", &Probe::peer);
    f("spawn", &Probe::spawn);
    f("baseSpeed", &ProbeBase::baseSpeed);
  }

  // What the settings were when the first hook ran.
  void OnCreate() override { countAtCreate = count; }

  int count = 7;
  float speed = 1.5f;
  bool on = true;
  std::string label = "default";
  Vec2 offset{1.0f, 2.0f};
  Vec3 spot{1.0f, 2.0f, 3.0f};
  Color tint{};
  Lane lane = Lane::Straight;
  std::vector<int> steps{9};
  Ref<SceneObject> target;
  Ref<Probe> peer;
  TemplateRef spawn;
  int countAtCreate = -1;
};

class Marker : public Component {};

inline ComponentRegistry ProbeRegistry() {
  ComponentRegistry registry;
  registry.Add<Probe>("Probe");
  registry.Add<Marker>("Marker");
  return registry;
}

}  // namespace eng::test
