// The F12 screenshot: named by date and time, never overwriting, and reported where it went (or
// why not) in the log and on a toast that goes away again.
#include "app/screenshot_key.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "tests/support/scoped_temp_dir.h"

namespace skyvolley {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 500;
constexpr eng::Color kGreen{0, 200, 0, 255};

std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(ScreenshotFile, IsNamedByDateAndTimeAndNeverOverwrites) {
  eng::test::ScopedTempDir dir;
  struct Case {
    std::tm when;
    const char* name;
  };
  for (const Case& c : {Case{Moment(2026, 12, 23, 21, 4, 5), "skyvolley-2026-12-23_21-04-05.png"},
                        Case{Moment(2027, 1, 2, 0, 0, 9), "skyvolley-2027-01-02_00-00-09.png"}}) {
    EXPECT_EQ(ScreenshotFileFor(dir.Path(), c.when), dir.Path() / c.name);
  }
  const std::tm second = Moment(2026, 12, 23, 21, 4, 5);
  dir.Write("skyvolley-2026-12-23_21-04-05.png", "taken");
  EXPECT_EQ(ScreenshotFileFor(dir.Path(), second).filename(),
            "skyvolley-2026-12-23_21-04-05-2.png");
  dir.Write("skyvolley-2026-12-23_21-04-05-2.png", "taken");
  EXPECT_EQ(ScreenshotFileFor(dir.Path(), second).filename(),
            "skyvolley-2026-12-23_21-04-05-3.png");
}

class ScreenshotKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const eng::Result<> opened = display.Open(
        {.headless = true, .width = kWidth, .height = kHeight, .title = "screenshot key"});
    ASSERT_TRUE(opened) << opened.Error().Message();
    renderer = std::make_unique<eng::Renderer>(display.Renderer());
  }

  void ClearGreen() {
    SDL_SetRenderDrawColor(display.Renderer(), kGreen.r, kGreen.g, kGreen.b, 255);
    SDL_RenderClear(display.Renderer());
  }

  // A pixel inside the toast's box, clear of its text: the box's bottom left corner.
  eng::Color ToastCorner() const {
    const SDL_Rect one{kWidth / 20 + 2, kHeight - kHeight / 50 - 2, 1, 1};
    Uint32 p = 0;
    EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), 255};
  }

  eng::Display display;
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(ScreenshotKeyTest, SavesTheFrameAndSaysWhereItWent) {
  eng::test::ScopedTempDir dir;
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.Path().c_str(), 1);
  const std::filesystem::path folder = dir.Path() / "data" / "screenshots";  // not there yet
  ScreenshotKey key(folder);
  eng::log::CaptureLog log;
  const std::tm when = Moment(2026, 12, 23, 21, 4, 5);

  ClearGreen();
  ASSERT_TRUE(key.Take(display.Renderer(), when));
  const std::filesystem::path first = folder / "skyvolley-2026-12-23_21-04-05.png";
  EXPECT_TRUE(log.Contains(spdlog::level::info, "screenshot saved to " + first.string()));
  EXPECT_EQ(key.ToastTitle(), "Screenshot saved");
  EXPECT_EQ(key.ToastDetail(), "~/data/screenshots/skyvolley-2026-12-23_21-04-05.png");

  key.DrawToast(*renderer, 1.0f / 60.0f);
  EXPECT_NE(ToastCorner(), kGreen) << "the toast is on screen";
  // The next frame is drawn afresh; a second shot in the same second gets its own file.
  ClearGreen();
  ASSERT_TRUE(key.Take(display.Renderer(), when));
  const std::filesystem::path second = folder / "skyvolley-2026-12-23_21-04-05-2.png";
  EXPECT_TRUE(log.Contains(spdlog::level::info, "screenshot saved to " + second.string()));
  for (const auto& file : {first, second}) {
    SDL_Surface* saved = IMG_Load(file.c_str());
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(saved);
    ASSERT_NE(argb, nullptr);
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) +
                      static_cast<std::ptrdiff_t>(kHeight - kHeight / 50 - 2) * argb->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[kWidth / 20 + 2];
    EXPECT_EQ((p >> 8) & 0xff, kGreen.g) << file;
    SDL_FreeSurface(argb);
  }

  // Gone once its time is up.
  ClearGreen();
  key.DrawToast(*renderer, ScreenshotKey::kToastSeconds);
  ClearGreen();
  key.DrawToast(*renderer, 1.0f / 60.0f);
  EXPECT_EQ(ToastCorner(), kGreen);
  EXPECT_EQ(key.ToastTitle(), "");
  setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(ScreenshotKeyTest, AFolderThatCannotBeMadeIsReportedOnScreenAndInTheLog) {
  eng::test::ScopedTempDir dir;
  dir.Write("data", "a file where the data folder should be");
  ScreenshotKey key(dir.Path() / "data" / "screenshots");
  eng::log::CaptureLog log;
  ClearGreen();
  EXPECT_FALSE(key.Take(display.Renderer(), Moment(2026, 12, 23, 21, 4, 5)));
  EXPECT_TRUE(log.Contains(spdlog::level::warn, "screenshot not saved: cannot make"));
  EXPECT_EQ(key.ToastTitle(), "Screenshot not saved");
  key.DrawToast(*renderer, 1.0f / 60.0f);
  EXPECT_NE(ToastCorner(), kGreen);
}

}  // namespace
}  // namespace skyvolley
