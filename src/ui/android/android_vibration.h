// AndroidVibration: direct calls on the vibration object of the current Android activity (its
// instance field "vibration"). The object is looked up on first use, after VibrationActivity's
// own handles, and held for the whole process. Each call is made through JNI with exactly the
// Java argument types: vibrate() / vibrate(long) / vibrate(long[], int) / hasVibrator() /
// cancel(). The pattern and repeat pass through unchanged; their meaning is the object's.
//
// Nothing checks for a vibrator first (ask HasVibrator). A failure of the Java side (a missing
// class, field or method, or an exception thrown there) is logged and cleared, never left pending.
//
// Build setting: SKYVOLLEY_ANDROID_VIBRATION_CLASS (the class of the "vibration" field).
#pragma once

#include <jni.h>

#include <cstdint>
#include <vector>

namespace Tovani {

class AndroidVibration {
 public:
  AndroidVibration() = delete;

  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  // The object's answer; false when the call failed.
  static bool HasVibrator();
  static void Cancel();

  // The activity's vibration object (a global reference), or nullptr when it was not found.
  static jobject vibrationObj();

 private:
  static jobject Initialise();
};

}  // namespace Tovani
