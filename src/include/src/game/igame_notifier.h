// IGameNotifier: what a component implements to hear that a run starts and ends.
//
// A listener registers with the scene's GameManager (GameManager::AddNotifier), usually when its
// object first becomes active; the controller then calls it in registration order.
#pragma once

namespace Tovani {

class IGameNotifier {
 public:
  virtual ~IGameNotifier() = default;
  // The run has just started (the frame after Play was pressed).
  virtual void OnGameStart() = 0;
  // The run has just ended; record and cash already hold their new values.
  virtual void OnGameEnd() = 0;
};

}  // namespace Tovani
