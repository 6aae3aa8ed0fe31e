#include "src/ui/android/vibration_activity.h"

#include <string>

#include "engine/core/log.h"
#include "src/ui/android/java_bridge.h"

#ifndef SKYVOLLEY_ANDROID_VIBRATION_ACTIVITY
#error "SKYVOLLEY_ANDROID_VIBRATION_ACTIVITY must be defined by the build"
#endif
#ifndef SKYVOLLEY_ANDROID_PLAYER_CLASS
#error "SKYVOLLEY_ANDROID_PLAYER_CLASS must be defined by the build"
#endif

namespace Tovani {
namespace {

constexpr const char* kActivitySignature = "Landroid/app/Activity;";

// A global reference to the class of that fully qualified name, or nullptr (logged).
jclass FindGlobalClass(JNIEnv* env, const std::string& qualifiedName) {
  jclass local = env->FindClass(JniClassName(qualifiedName).c_str());
  if (TakeJavaException(env, "vibration: class " + qualifiedName) || local == nullptr) {
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

}  // namespace

VibrationActivity::Handles VibrationActivity::Initialise() {
  Handles h;
  JNIEnv* env = CurrentJniEnv();
  if (env == nullptr) {
    eng::log::Get("vibration").error("VibrationActivity: no Java VM");
    return h;
  }
  const std::string activityName = SKYVOLLEY_ANDROID_VIBRATION_ACTIVITY;
  const std::string playerName = SKYVOLLEY_ANDROID_PLAYER_CLASS;
  h.activityClass = FindGlobalClass(env, activityName);
  h.playerActivityClass = FindGlobalClass(env, playerName);
  if (h.playerActivityClass != nullptr) {
    jfieldID field =
        env->GetStaticFieldID(h.playerActivityClass, "currentActivity", kActivitySignature);
    if (!TakeJavaException(env, "vibration: " + playerName + ".currentActivity") &&
        field != nullptr) {
      jobject local = env->GetStaticObjectField(h.playerActivityClass, field);
      if (local != nullptr) {
        h.activityObj = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
      }
    }
  }
  eng::log::Get("vibration")
      .info("VibrationActivity: activity class {} {}, current activity of {} {}", activityName,
            h.activityClass != nullptr ? "found" : "missing", playerName,
            h.activityObj != nullptr ? "found" : "missing");
  return h;
}

const VibrationActivity::Handles& VibrationActivity::Get() {
  static const Handles handles = Initialise();
  return handles;
}

jclass VibrationActivity::activityClass() {
  return Get().activityClass;
}

jclass VibrationActivity::playerActivityClass() {
  return Get().playerActivityClass;
}

jobject VibrationActivity::activityObj() {
  return Get().activityObj;
}

}  // namespace Tovani
