// Platform services: which addresses may be opened, the build's package identifier, vibration
// with no device, and swapping the service for a recorder.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng::test {
namespace {

TEST(PlatformUrl, OnlyWebAndStoreAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c : {
           Case{"https://example.org/privacy", true},
           Case{"http://example.org", true},
           Case{"HTTPS://EXAMPLE.ORG", true},
           Case{"market://details?id=com.tovani.skyvolley", true},
           Case{"https://", false},
           Case{"file:///etc/passwd", false},
           Case{"javascript:alert(1)", false},
           Case{"ftp://example.org", false},
           Case{"example.org", false},
           Case{"", false},
           Case{" https://example.org", false},
           Case{"https://example.org/a b", false},
           Case{"https://example.org/\n--option", false},
           Case{"https://example.org/;rm -rf ~", false},
           Case{"httpsx://example.org", false},
       }) {
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
  }
}

TEST(PlatformUrl, ARefusedAddressIsLoggedAndNeverOpened) {
  log::CaptureLog captured;
  Platform platform;
  EXPECT_FALSE(platform.OpenURL("file:///home"));
  EXPECT_TRUE(captured.Contains(spdlog::level::warn, "refused to open \"file:///home\""));
}

TEST(PlatformUrl, AHeadlessRunHandsNoAddressToTheDesktop) {
  log::CaptureLog captured;
  Platform platform;
  platform.SetHeadless(true);
  EXPECT_TRUE(platform.OpenURL("https://example.org/more"));
  EXPECT_TRUE(captured.Contains(spdlog::level::info,
                                "headless: https://example.org/more not handed to the desktop"));
  EXPECT_FALSE(platform.OpenURL("file:///home")) << "the scheme rule holds headless too";
}

TEST(PlatformServices, PackageIdentifierIsTheBuildSetting) {
  Platform platform;
  EXPECT_EQ(platform.PackageIdentifier(), SKYVOLLEY_PACKAGE_ID);
}

TEST(PlatformServices, VibrationWithNoDeviceIsALoggedNoOp) {
  log::CaptureLog captured;
  Platform platform;
  platform.Vibrate(0);
  EXPECT_FALSE(captured.Contains(spdlog::level::info, "no vibration device"));
  platform.Vibrate(300);
  platform.Vibrate(300);
  int reports = 0;
  for (const std::string& line : captured.Lines()) {
    reports += line.find("no vibration device") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 1);
}

TEST(PlatformServices, TestsSwapInARecorderAsTheService) {
  struct Recorder : Platform {
    std::vector<std::string> opened;
    std::vector<int> vibrations;
    bool OpenURL(std::string_view url) override {
      opened.emplace_back(url);
      return true;
    }
    void Vibrate(int ms) override { vibrations.push_back(ms); }
  } recorder;
  Engine engine;
  engine.SetService<Platform>(&recorder);
  Platform& platform = engine.GetService<Platform>();
  platform.OpenURL("market://details?id=x");
  platform.Vibrate(40);
  EXPECT_EQ(recorder.opened, (std::vector<std::string>{"market://details?id=x"}));
  EXPECT_EQ(recorder.vibrations, (std::vector<int>{40}));
}

}  // namespace
}  // namespace eng::test
