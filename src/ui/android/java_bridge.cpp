#include "src/ui/android/java_bridge.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace Tovani {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

}  // namespace

void SetJavaVM(JavaVM* vm) {
  javaVM = vm;
}

JNIEnv* CurrentJniEnv() {
  JavaVM* vm = javaVM;
  if (vm == nullptr) return nullptr;
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
    eng::log::Get("vibration").error("cannot attach this thread to the Java VM");
    return nullptr;
  }
  return attached;
}

bool TakeJavaException(JNIEnv* env, std::string_view what) {
  if (env == nullptr || env->ExceptionCheck() == JNI_FALSE) return false;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "(no description)";
  if (error != nullptr) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable != nullptr
                             ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")
                             : nullptr;
    auto description = toString != nullptr
                           ? static_cast<jstring>(env->CallObjectMethod(error, toString))
                           : nullptr;
    if (env->ExceptionCheck() == JNI_FALSE && description != nullptr) {
      const char* chars = env->GetStringUTFChars(description, nullptr);
      if (chars != nullptr) {
        text = chars;
        env->ReleaseStringUTFChars(description, chars);
      }
    }
    env->ExceptionClear();
    if (description != nullptr) env->DeleteLocalRef(description);
    if (throwable != nullptr) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(error);
  }
  eng::log::Get("vibration").error("{}: {}", what, text);
  return true;
}

std::string JniClassName(std::string_view qualifiedName) {
  std::string name(qualifiedName);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace Tovani
