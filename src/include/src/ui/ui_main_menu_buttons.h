// UIMainMenuButtons: the group of main menu buttons (its direct children). When a run starts
// every child is hidden; the group's own object stays active.
//
// It registers with the game controller each time its object is enabled, so a group enabled
// again is told of the start once per registration.
#pragma once

#include "engine/core/component.h"
#include "src/game/igame_notifier.h"

class UIMainMenuButtons : public eng::Component, public Tovani::IGameNotifier {
 public:
  // Registers with the game controller (again, if it was enabled before).
  void OnEnabled() override;
  // Hides the direct children, first to last.
  void OnGameStart() override;
  void OnGameEnd() override {}
};
