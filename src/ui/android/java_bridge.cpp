#include "src/ui/android/java_bridge.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace Tovani {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// What the String method `name` of `object` (declared by the class `owner`) returns; nullopt when
// it returns null or throws (the exception cleared).
std::optional<std::string> CallStringMethod(JNIEnv* env, jobject object, const char* owner,
                                            const char* name) {
  jclass type = env->FindClass(owner);
  jmethodID method =
      type != nullptr ? env->GetMethodID(type, name, "()Ljava/lang/String;") : nullptr;
  auto text =
      method != nullptr ? static_cast<jstring>(env->CallObjectMethod(object, method)) : nullptr;
  std::optional<std::string> result;
  if (env->ExceptionCheck() == JNI_FALSE && text != nullptr) {
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
      result = chars;
      env->ReleaseStringUTFChars(text, chars);
    }
  }
  env->ExceptionClear();
  if (text != nullptr) env->DeleteLocalRef(text);
  if (type != nullptr) env->DeleteLocalRef(type);
  return result;
}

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

std::optional<JavaException> TakeJavaException(JNIEnv* env, std::string_view what) {
  if (env == nullptr || env->ExceptionCheck() == JNI_FALSE) return std::nullopt;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  JavaException taken{"(unknown class)", ""};
  if (error != nullptr) {
    jclass type = env->GetObjectClass(error);
    if (std::optional<std::string> name =
            CallStringMethod(env, type, "java/lang/Class", "getName")) {
      taken.className = *name;
    }
    env->DeleteLocalRef(type);
    taken.message =
        CallStringMethod(env, error, "java/lang/Throwable", "getMessage").value_or(std::string());
    env->DeleteLocalRef(error);
  }
  // As Throwable.toString() puts it.
  eng::log::Get("vibration")
      .error("{}: {}{}{}", what, taken.className, taken.message.empty() ? "" : ": ", taken.message);
  return taken;
}

std::string JniClassName(std::string_view qualifiedName) {
  std::string name(qualifiedName);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace Tovani
