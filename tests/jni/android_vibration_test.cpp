// AndroidVibration and VibrationActivity against a real Java VM, with Java classes (java/) in the
// place of the Android activity, the player class and the vibration object. The VM lives until
// the process ends: a process can create only one.
#include "src/ui/android/android_vibration.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/ui/android/java_bridge.h"
#include "src/ui/android/vibration_activity.h"

// The Java VM catches its own SIGSEGVs (implicit null checks) and keeps its memory until the
// process ends: AddressSanitizer must leave both to it in this test. This replaces the settings
// every executable starts with (engine/platform/sanitizer_defaults.cpp), so it repeats them.
extern "C" const char* __asan_default_options() {  // NOLINT(readability-identifier-naming)
  return "handle_segv=0:detect_leaks=0:intercept_tls_get_addr=0";
}

namespace {

using Tovani::AndroidVibration;

JNIEnv* Env() {
  static JNIEnv* const env = []() -> JNIEnv* {
    std::string classPath = std::string("-Djava.class.path=") + ANDROID_SIDE_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* created = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) return nullptr;
    Tovani::SetJavaVM(vm);
    return created;
  }();
  return env;
}

// Calls a static String method of the Java side, with an optional String argument.
std::string CallStatic(const char* className, const char* method, const char* argument = nullptr) {
  JNIEnv* env = Env();
  jclass type = env->FindClass(className);
  EXPECT_NE(type, nullptr) << className;
  if (type == nullptr) return {};
  std::string result;
  if (argument == nullptr) {
    jmethodID id = env->GetStaticMethodID(type, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(type, id));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    result = chars;
    env->ReleaseStringUTFChars(text, chars);
  } else {
    jmethodID id = env->GetStaticMethodID(type, method, "(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(type, id, env->NewStringUTF(argument));
  }
  EXPECT_FALSE(env->ExceptionCheck());
  return result;
}

// What the Java side saw since the last look.
std::string TakeJavaRecord() {
  return CallStatic("jnitest/Recorder", "take");
}

void SetJavaHasVibrator(bool answer) {
  JNIEnv* env = Env();
  jclass type = env->FindClass("jnitest/Recorder");
  env->SetStaticBooleanField(type, env->GetStaticFieldID(type, "hasVibrator", "Z"),
                             answer ? JNI_TRUE : JNI_FALSE);
}

// Index of the first captured line containing `text`, or -1.
int LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// Declared first: it must be the process's first use of the two classes.
TEST(AndroidVibration, FirstUseLooksUpTheActivityHandlesThenTheVibrationObjectOnce) {
  ASSERT_NE(Env(), nullptr) << "no Java VM could be created";
  eng::log::CaptureLog log;
  ASSERT_EQ(TakeJavaRecord(), "") << "the player class was loaded before the first use";

  AndroidVibration::Cancel();
  // The plug-in's activity class is looked up (and initialised) before the player class.
  EXPECT_EQ(TakeJavaRecord(), "init VibrationActivity\ninit GamePlayer\nfirst: cancel()");
  const std::vector<std::string> lines = log.Lines();
  const int activityLine = LineOf(lines, "VibrationActivity: activity class");
  const int vibrationLine = LineOf(lines, "AndroidVibration: vibration object");
  ASSERT_GE(activityLine, 0) << ::testing::PrintToString(lines);
  ASSERT_GE(vibrationLine, 0) << ::testing::PrintToString(lines);
  EXPECT_LT(activityLine, vibrationLine);
  EXPECT_EQ(lines[static_cast<std::size_t>(vibrationLine)].find("missing"), std::string::npos);

  JNIEnv* env = Env();
  EXPECT_TRUE(env->IsSameObject(Tovani::VibrationActivity::activityClass(),
                                env->FindClass("com/tovani/vibration/VibrationActivity")));
  EXPECT_TRUE(env->IsSameObject(Tovani::VibrationActivity::playerActivityClass(),
                                env->FindClass("com/tovani/skyvolley/GamePlayer")));

  // Later uses look nothing up again: a new current activity does not reach the game.
  CallStatic("com/tovani/skyvolley/GamePlayer", "replaceActivity", "second");
  AndroidVibration::Vibrate();
  EXPECT_EQ(TakeJavaRecord(), "first: vibrate()");
  EXPECT_EQ(log.Lines().size(), lines.size());
}

TEST(AndroidVibration, EachCallReachesItsJavaOverloadWithItsArgumentsUnchanged) {
  ASSERT_NE(Env(), nullptr);
  TakeJavaRecord();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* javaSaw;
  };
  bool answer = false;
  const std::vector<Case> cases = {
      {"no arguments", [] { AndroidVibration::Vibrate(); }, "vibrate()"},
      {"one long", [] { AndroidVibration::Vibrate(std::int64_t{300}); }, "vibrate(long 300)"},
      {"a long beyond 32 bits", [] { AndroidVibration::Vibrate(std::int64_t{1} << 40); },
       "vibrate(long 1099511627776)"},
      {"pattern and -1",
       [] {
         AndroidVibration::Vibrate({0, 100, 50, 200}, -1);
       },
       "vibrate(long[] [0, 100, 50, 200], int -1)"},
      {"empty pattern, repeat 2", [] { AndroidVibration::Vibrate({}, 2); },
       "vibrate(long[] [], int 2)"},
      {"hasVibrator true",
       [&] {
         SetJavaHasVibrator(true);
         answer = AndroidVibration::HasVibrator().hasVibrator;
       },
       "hasVibrator()"},
      {"cancel", [] { AndroidVibration::Cancel(); }, "cancel()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // Whatever activity the first use found (another test may have replaced the current one).
    const std::string saw = TakeJavaRecord();
    EXPECT_EQ(saw.substr(saw.find(": ") + 2), c.javaSaw);
  }
  EXPECT_TRUE(answer);
  SetJavaHasVibrator(false);
  const Tovani::VibratorAnswer none = AndroidVibration::HasVibrator();
  EXPECT_TRUE(none.call.Ok()) << none.call.failure;  // "no vibrator" is an answer, not a failure
  EXPECT_FALSE(none.hasVibrator);
  SetJavaHasVibrator(true);
  EXPECT_FALSE(Env()->ExceptionCheck());
}

void SetJavaFailure(const char* message) {
  JNIEnv* env = Env();
  jclass type = env->FindClass("jnitest/Recorder");
  env->SetStaticObjectField(type, env->GetStaticFieldID(type, "failWith", "Ljava/lang/String;"),
                            message != nullptr ? env->NewStringUTF(message) : nullptr);
}

// The caller learns of a call that threw on the Java side, with the exception's class and
// message, and nothing is left pending.
TEST(AndroidVibration, ACallThatThrowsTellsTheCallerWhatWasThrown) {
  ASSERT_NE(Env(), nullptr);
  TakeJavaRecord();
  eng::log::CaptureLog log;
  SetJavaFailure("vibrator service gone");
  struct Case {
    const char* what;
    std::function<Tovani::VibrationResult()> call;
  };
  const std::vector<Case> cases = {
      {"vibration: vibrate()", [] { return AndroidVibration::Vibrate(); }},
      {"vibration: vibrate(long)", [] { return AndroidVibration::Vibrate(std::int64_t{40}); }},
      {"vibration: vibrate(long[], int)",
       [] {
         return AndroidVibration::Vibrate({0, 40}, -1);
       }},
      {"vibration: hasVibrator()", [] { return AndroidVibration::HasVibrator().call; }},
      {"vibration: cancel()", [] { return AndroidVibration::Cancel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Tovani::VibrationResult result = c.call();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure, c.what);
    ASSERT_TRUE(result.exception.has_value());
    EXPECT_EQ(result.exception->className, "java.lang.IllegalStateException");
    EXPECT_EQ(result.exception->message, "vibrator service gone");
    EXPECT_FALSE(Env()->ExceptionCheck());
    EXPECT_TRUE(log.Contains(spdlog::level::err, std::string(c.what) +
                                                     ": java.lang.IllegalStateException: "
                                                     "vibrator service gone"));
  }
  // A failed hasVibrator() is no answer "no vibrator": the caller can tell the two apart.
  const Tovani::VibratorAnswer failed = AndroidVibration::HasVibrator();
  EXPECT_FALSE(failed.call.Ok());
  SetJavaFailure(nullptr);
  EXPECT_TRUE(AndroidVibration::Vibrate());
  TakeJavaRecord();
}

TEST(JavaBridge, AJavaExceptionIsLoggedAndClearedNotLeftPending) {
  JNIEnv* env = Env();
  ASSERT_NE(env, nullptr);
  eng::log::CaptureLog log;
  EXPECT_FALSE(Tovani::TakeJavaException(env, "nothing"));
  env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "no vibrator service");
  const std::optional<Tovani::JavaException> taken =
      Tovani::TakeJavaException(env, "vibration: vibrate()");
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->className, "java.lang.IllegalStateException");
  EXPECT_EQ(taken->message, "no vibrator service");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_TRUE(log.Contains(spdlog::level::err,
                           "vibration: vibrate(): java.lang.IllegalStateException: no vibrator "
                           "service"));
}

}  // namespace
