// Tags: the object tags the game's components test and look up.
#pragma once

#include <string>

namespace Tovani {

struct Tags {
  // Every ball template.
  static inline const std::string Ball = "Ball";
  // The block template; the cannon ends the run when it touches one.
  static inline const std::string Block = "Block";
  // The object of the scene's game controller; every listener finds the controller by it.
  static inline const std::string GameManager = "GameManager";
  // Every power-up template.
  static inline const std::string PowerUp = "PowerUp";
  // The object that removes the blocks it meets.
  static inline const std::string BlockDestructor = "BlockDestructor";
};

}  // namespace Tovani
