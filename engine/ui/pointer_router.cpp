#include "engine/ui/pointer_router.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

namespace eng {
namespace {

// Enabled components of the object with the handler interface H, in component order: a
// snapshot, since a handler may add or remove components. The usual handful stays off the heap.
template <class H>
class HandlersOn {
 public:
  explicit HandlersOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      auto* handler = dynamic_cast<H*>(component.get());
      if (handler == nullptr) continue;
      if (count_ < few_.size()) {
        few_[count_++] = handler;
      } else {
        more_.push_back(handler);
      }
    }
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < count_; ++i) visit(*few_[i]);
    for (H* handler : more_) visit(*handler);
  }

 private:
  std::array<H*, 8> few_{};
  std::size_t count_ = 0;
  std::vector<H*> more_;
};

bool Receives(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    Component* c = component.get();
    if (dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerUpHandler*>(c) ||
        dynamic_cast<DragHandler*>(c) || dynamic_cast<Button*>(c)) {
      return true;
    }
  }
  return false;
}

}  // namespace

SceneObject* PointerRouter::ReceiverOf(SceneObject* hit) {
  for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
    if (Receives(*o)) return o;
  }
  return nullptr;
}

void PointerRouter::Down(int pointerId, Vec2 position, SceneObject* hit) {
  Pointer& p = pointers_[pointerId];
  p.down = true;
  p.last = position;
  SceneObject* receiver = ReceiverOf(hit);
  p.receiver = Ref<SceneObject>(receiver);
  if (receiver == nullptr) return;
  const PointerEventData event{pointerId, position, {}};
  HandlersOn<PointerDownHandler>(*receiver).ForEach([&](auto& h) { h.OnPointerDown(event); });
}

void PointerRouter::Move(int pointerId, Vec2 position) {
  Pointer& p = pointers_[pointerId];
  const Vec2 delta = (position - p.last) * deltaScale_;
  p.last = position;
  if (!p.down) return;
  SceneObject* receiver = p.receiver.Get();
  if (receiver == nullptr) return;
  const PointerEventData event{pointerId, position, delta};
  HandlersOn<DragHandler>(*receiver).ForEach([&](auto& h) { h.OnDrag(event); });
}

void PointerRouter::Up(int pointerId, Vec2 position, SceneObject* hit) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return;
  const Vec2 delta = (position - it->second.last) * deltaScale_;
  SceneObject* receiver = it->second.receiver.Get();
  // The entry stays (released), so that a finger pressing again allocates nothing.
  it->second = Pointer{};
  if (receiver == nullptr) return;
  const bool releasedOver = ReceiverOf(hit) == receiver;
  const Ref<SceneObject> keep(receiver);
  const PointerEventData event{pointerId, position, delta};
  HandlersOn<PointerUpHandler>(*receiver).ForEach([&](auto& h) { h.OnPointerUp(event); });
  // An up handler may have destroyed the receiver or turned its button off.
  if (!releasedOver || keep.Get() == nullptr) return;
  Button* button = receiver->GetComponent<Button>();
  if (button != nullptr && button->AcceptsTaps()) button->Click();
}

SceneObject* PointerRouter::PressTarget(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() || !it->second.down ? nullptr : it->second.receiver.Get();
}

bool PointerRouter::IsDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

}  // namespace eng
