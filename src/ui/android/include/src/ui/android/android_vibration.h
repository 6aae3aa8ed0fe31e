// AndroidVibration: direct calls on the vibration object of the current Android activity (its
// instance field "vibration"). The object is looked up on first use, after VibrationActivity's
// own handles, and held for the whole process. Each call is made through JNI with exactly the
// Java argument types: vibrate() / vibrate(long) / vibrate(long[], int) / hasVibrator() /
// cancel(). The pattern and repeat pass through unchanged; their meaning is the object's.
//
// Nothing checks for a vibrator first (ask HasVibrator). A failure of the Java side (a missing
// class, field or method, or an exception thrown there) is logged and cleared, never left pending,
// and reaches the caller in the call's result:
//
//   const Tovani::VibrationResult r = Tovani::AndroidVibration::Vibrate(std::int64_t{40});
//   if (!r) show(r.failure, r.exception->className, r.exception->message);
//
// Build setting: SKYVOLLEY_ANDROID_VIBRATION_CLASS (the class of the "vibration" field).
#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/ui/android/java_bridge.h"

namespace Tovani {

// How a call went: made and returned, or failed.
struct VibrationResult {
  std::string failure;  // what failed ("vibration: vibrate(long)"), "" when the call went through
  std::optional<JavaException> exception;  // what the Java side threw, when it threw

  bool Ok() const { return failure.empty(); }
  explicit operator bool() const { return Ok(); }
};

// HasVibrator's answer, only meaningful when the call went through.
struct VibratorAnswer {
  VibrationResult call;
  bool hasVibrator = false;
};

class AndroidVibration {
 public:
  AndroidVibration() = delete;

  static VibrationResult Vibrate();
  static VibrationResult Vibrate(std::int64_t milliseconds);
  static VibrationResult Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  // "No vibrator" is an answer of a call that went through; a failed call says so in `call`.
  static VibratorAnswer HasVibrator();
  static VibrationResult Cancel();

  // The activity's vibration object (a global reference), or nullptr when it was not found.
  static jobject vibrationObj();

 private:
  static jobject Initialise();
};

}  // namespace Tovani
