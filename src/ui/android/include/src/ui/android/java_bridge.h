// The bridge to the Java side of an Android build: the process's Java VM and the calling
// thread's JNIEnv.
//
// An Android build hands over the VM from its JNI_OnLoad; a desktop test from JNI_CreateJavaVM:
//
//   Tovani::SetJavaVM(vm);
//   JNIEnv* env = Tovani::CurrentJniEnv();
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace Tovani {

// A Java exception taken off the thread.
struct JavaException {
  std::string className;  // "java.lang.IllegalStateException"
  std::string message;    // its getMessage(), "" when it has none
};

// The VM the bridge uses from now on.
void SetJavaVM(JavaVM* vm);
// The calling thread's JNIEnv, the thread attached on first use; nullptr without a VM.
JNIEnv* CurrentJniEnv();
// When a Java exception is pending: logs it with `what` at error level, clears it (no JNI call is
// allowed while one is pending) and returns it; nullopt when none is pending.
std::optional<JavaException> TakeJavaException(JNIEnv* env, std::string_view what);
// "com.example.Name" -> "com/example/Name", the form FindClass takes.
std::string JniClassName(std::string_view qualifiedName);

}  // namespace Tovani
