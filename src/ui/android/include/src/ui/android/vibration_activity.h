// VibrationActivity: the Java handles the vibration object is reached from on Android: the
// vibration plug-in's activity class, the player class and its current activity. They are looked
// up once, on first use, in that order, and held (as global references) for the whole process.
//
// Build settings: SKYVOLLEY_ANDROID_VIBRATION_ACTIVITY (the plug-in activity's fully qualified
// class name) and SKYVOLLEY_ANDROID_PLAYER_CLASS (the player class, whose static field
// "currentActivity" holds the running activity).
#pragma once

#include <jni.h>

namespace Tovani {

class VibrationActivity {
 public:
  VibrationActivity() = delete;

  // The plug-in's activity class; looked up and held, not used further.
  static jclass activityClass();
  // The player class.
  static jclass playerActivityClass();
  // The current activity: the player class's static field "currentActivity".
  static jobject activityObj();

 private:
  struct Handles {
    jclass activityClass = nullptr;
    jclass playerActivityClass = nullptr;
    jobject activityObj = nullptr;
  };
  // The static initialisation, run by the first call.
  static Handles Initialise();
  static const Handles& Get();
};

}  // namespace Tovani
