// VibrationManager: the game's four vibrations. On the desktop only the game-over one does
// anything: it asks the Platform service for its standard short vibration (a gamepad's rumble
// or a haptic device where there is one, else a log line). None of them reads the player's
// vibration setting; the caller checks it first.
//
//   if (Data::IsVibrationOn()) VibrationManager::VibrateGameOver();
//
// Events: "vibrate" {ms} for every vibration the platform is asked for.
#pragma once

namespace Tovani {

class VibrationManager {
 public:
  VibrationManager() = delete;

  // Length of the game-over vibration: the platform's standard short buzz.
  static constexpr int kGameOverMilliseconds = 400;

  // Nothing on this platform.
  static void VibrateLight() {}
  static void VibrateMedium() {}
  static void VibrateHeavy() {}
  // One standard short vibration of the device, through the current engine's Platform service.
  static void VibrateGameOver();
};

}  // namespace Tovani
