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

// The method of the vibration object, or nullptr (logged) when it has none of that signature.
jmethodID MethodOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
  jclass type = env->GetObjectClass(object);
  jmethodID method = env->GetMethodID(type, name, signature);
  env->DeleteLocalRef(type);
  if (TakeJavaException(env, std::string("vibration: method ") + name + signature)) return nullptr;
  return method;
}

// What a call needs: the thread's env, the object and its method; env is null when any is missing.
struct Call {
  JNIEnv* env = nullptr;
  jobject object = nullptr;
  jmethodID method = nullptr;
};

Call Prepare(const char* name, const char* signature) {
  jobject object = AndroidVibration::vibrationObj();
  JNIEnv* env = CurrentJniEnv();
  if (object == nullptr || env == nullptr) return {};
  jmethodID method = MethodOf(env, object, name, signature);
  if (method == nullptr) return {};
  return {env, object, method};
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

void AndroidVibration::Vibrate() {
  const Call c = Prepare("vibrate", "()V");
  if (c.env == nullptr) return;
  c.env->CallVoidMethod(c.object, c.method);
  TakeJavaException(c.env, "vibration: vibrate()");
}

void AndroidVibration::Vibrate(std::int64_t milliseconds) {
  const Call c = Prepare("vibrate", "(J)V");
  if (c.env == nullptr) return;
  c.env->CallVoidMethod(c.object, c.method, static_cast<jlong>(milliseconds));
  TakeJavaException(c.env, "vibration: vibrate(long)");
}

void AndroidVibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  const Call c = Prepare("vibrate", "([JI)V");
  if (c.env == nullptr) return;
  const auto length = static_cast<jsize>(pattern.size());
  jlongArray array = c.env->NewLongArray(length);
  if (TakeJavaException(c.env, "vibration: pattern array") || array == nullptr) return;
  std::vector<jlong> values(pattern.begin(), pattern.end());
  c.env->SetLongArrayRegion(array, 0, length, values.data());
  c.env->CallVoidMethod(c.object, c.method, array, static_cast<jint>(repeat));
  TakeJavaException(c.env, "vibration: vibrate(long[], int)");
  c.env->DeleteLocalRef(array);
}

bool AndroidVibration::HasVibrator() {
  const Call c = Prepare("hasVibrator", "()Z");
  if (c.env == nullptr) return false;
  const jboolean answer = c.env->CallBooleanMethod(c.object, c.method);
  if (TakeJavaException(c.env, "vibration: hasVibrator()")) return false;
  return answer == JNI_TRUE;
}

void AndroidVibration::Cancel() {
  const Call c = Prepare("cancel", "()V");
  if (c.env == nullptr) return;
  c.env->CallVoidMethod(c.object, c.method);
  TakeJavaException(c.env, "vibration: cancel()");
}

}  // namespace Tovani
