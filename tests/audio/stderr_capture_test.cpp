// Holding back what libraries print to stderr, and the one line a machine without sound gets.
#include "engine/audio/internal/stderr_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/audio/audio_system.h"

namespace eng::test {
namespace {

TEST(StderrCapture, HoldsBackStreamAndDescriptorWritesUntilFinished) {
  StderrCapture outer;
  {
    StderrCapture inner;
    std::fputs("from stdio\n", stderr);
    ASSERT_EQ(write(STDERR_FILENO, "from write\n", 11), 11);
    EXPECT_EQ(inner.Finish(), "from stdio\nfrom write\n");
    EXPECT_EQ(inner.Finish(), "");
    std::fputs("after the inner one\n", stderr);  // stderr is the outer capture again
  }
  EXPECT_EQ(outer.Finish(), "after the inner one\n");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(NoSoundCard, GivesOneWarningLine) {
  // ALSA asked for a card that no machine has: the libraries' errors come out as on a machine
  // without a sound card.
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "hw:99");
  StderrCapture printed;
  AudioSystem audio({.headless = false});
  const std::string text = printed.Finish();
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("[warning] audio: no sound: "), std::string::npos) << text;
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

}  // namespace
}  // namespace eng::test
