#include "src/ui/android/android_vibration.h"

#include <string>

#include "engine/core/log.h"
#include "src/ui/android/java_bridge.h"
#include "src/ui/android/vibration_activity.h"

#ifndef SKYVOLLEY_ANDROID_VIBRATION_CLASS
#error "SKYVOLLEY_ANDROID_VIBRATION_CLASS must be defined by the build"
#endif

namespace Tovani {
namespace {

// What a call needs: the thread's env, the object and its method; or why it cannot be made.
struct Call {
  JNIEnv* env = nullptr;
  jobject object = nullptr;
  jmethodID method = nullptr;
  VibrationResult failed;  // set when the call cannot be made
};

VibrationResult Failure(std::string what, std::optional<JavaException> exception = std::nullopt) {
  return {std::move(what), std::move(exception)};
}

Call Prepare(const char* name, const char* signature) {
  const std::string what = std::string("vibration: ") + name + signature;
  Call call;
  call.object = AndroidVibration::vibrationObj();
  call.env = CurrentJniEnv();
  if (call.env == nullptr) {
    call.failed = Failure(what + ": no Java VM");
  } else if (call.object == nullptr) {
    call.failed = Failure(what + ": no vibration object");
  } else {
    jclass type = call.env->GetObjectClass(call.object);
    call.method = call.env->GetMethodID(type, name, signature);
    call.env->DeleteLocalRef(type);
    if (auto thrown = TakeJavaException(call.env, what)) {
      call.failed = Failure(what, std::move(thrown));
    } else if (call.method == nullptr) {
      call.failed = Failure(what + ": no such method");
    }
  }
  if (!call.failed.Ok()) call.env = nullptr;
  return call;
}

// The result of a call just made: a pending exception is taken (logged, cleared) into it.
VibrationResult Finish(JNIEnv* env, const char* what) {
  if (auto thrown = TakeJavaException(env, what)) return Failure(what, std::move(thrown));
  return {};
}

}  // namespace

jobject AndroidVibration::Initialise() {
  jobject activity = VibrationActivity::activityObj();
  JNIEnv* env = CurrentJniEnv();
  jobject found = nullptr;
  if (activity != nullptr && env != nullptr) {
    const std::string signature = "L" + JniClassName(SKYVOLLEY_ANDROID_VIBRATION_CLASS) + ";";
    jclass type = env->GetObjectClass(activity);
    jfieldID field = env->GetFieldID(type, "vibration", signature.c_str());
    env->DeleteLocalRef(type);
    if (!TakeJavaException(env, "vibration: field vibration " + signature) && field != nullptr) {
      jobject local = env->GetObjectField(activity, field);
      if (local != nullptr) {
        found = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
      }
    }
  }
  eng::log::Get("vibration")
      .info("AndroidVibration: vibration object of the current activity {}",
            found != nullptr ? "found" : "missing");
  return found;
}

jobject AndroidVibration::vibrationObj() {
  static const jobject object = Initialise();
  return object;
}

VibrationResult AndroidVibration::Vibrate() {
  const Call c = Prepare("vibrate", "()V");
  if (c.env == nullptr) return c.failed;
  c.env->CallVoidMethod(c.object, c.method);
  return Finish(c.env, "vibration: vibrate()");
}

VibrationResult AndroidVibration::Vibrate(std::int64_t milliseconds) {
  const Call c = Prepare("vibrate", "(J)V");
  if (c.env == nullptr) return c.failed;
  c.env->CallVoidMethod(c.object, c.method, static_cast<jlong>(milliseconds));
  return Finish(c.env, "vibration: vibrate(long)");
}

VibrationResult AndroidVibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  const Call c = Prepare("vibrate", "([JI)V");
  if (c.env == nullptr) return c.failed;
  const auto length = static_cast<jsize>(pattern.size());
  jlongArray array = c.env->NewLongArray(length);
  if (auto thrown = TakeJavaException(c.env, "vibration: pattern array")) {
    return Failure("vibration: pattern array", std::move(thrown));
  }
  if (array == nullptr) return Failure("vibration: pattern array");
  std::vector<jlong> values(pattern.begin(), pattern.end());
  c.env->SetLongArrayRegion(array, 0, length, values.data());
  c.env->CallVoidMethod(c.object, c.method, array, static_cast<jint>(repeat));
  VibrationResult result = Finish(c.env, "vibration: vibrate(long[], int)");
  c.env->DeleteLocalRef(array);
  return result;
}

VibratorAnswer AndroidVibration::HasVibrator() {
  const Call c = Prepare("hasVibrator", "()Z");
  if (c.env == nullptr) return {c.failed, false};
  const jboolean answer = c.env->CallBooleanMethod(c.object, c.method);
  VibrationResult result = Finish(c.env, "vibration: hasVibrator()");
  const bool has = result.Ok() && answer == JNI_TRUE;
  return {std::move(result), has};
}

VibrationResult AndroidVibration::Cancel() {
  const Call c = Prepare("cancel", "()V");
  if (c.env == nullptr) return c.failed;
  c.env->CallVoidMethod(c.object, c.method);
  return Finish(c.env, "vibration: cancel()");
}

}  // namespace Tovani
