// F12: a screenshot of what the window shows, named by the local date and time, in the data
// directory's screenshots/ folder. The log and a toast at the foot of the window say where it went.
//
//   ScreenshotKey shots(dataDir / "screenshots");
//   case Command::Screenshot: shots.Take(display.Renderer()); break;   // before Present
//   shots.DrawToast(renderer, dt);                                      // last draw of each frame
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace eng {
class Renderer;
class TextImage;
}  // namespace eng

namespace skyvolley {

// skyvolley-2026-12-23_21-04-05.png in `folder`; -2, -3, ... before .png when that name is taken.
std::filesystem::path ScreenshotFileFor(const std::filesystem::path& folder,
                                        const std::tm& localTime);

class ScreenshotKey {
 public:
  static constexpr float kToastSeconds = 3.0f;

  explicit ScreenshotKey(std::filesystem::path folder);

  // Saves what `target` shows now, before the frame is presented, so the toast is never in it.
  // The file, or why there is none, goes to the "app" log and the toast. True when written.
  bool Take(SDL_Renderer* target);
  bool Take(SDL_Renderer* target, const std::tm& localTime);

  // Draws the toast over the frame while it lasts; `dt` is the frame's time in seconds.
  void DrawToast(eng::Renderer& renderer, float dt);

  // The toast's lines ("Screenshot saved", "~/.local/share/..."), empty when none is showing.
  const std::string& ToastTitle() const { return title_; }
  const std::string& ToastDetail() const { return detail_; }

 private:
  void ShowToast(std::string title, std::string detail);

  std::filesystem::path folder_;
  std::string title_;
  std::string detail_;
  float secondsLeft_ = 0.0f;
  int imageHeight_ = 0;  // pixel height the images were made at
  std::shared_ptr<eng::TextImage> titleImage_;
  std::shared_ptr<eng::TextImage> detailImage_;
};

}  // namespace skyvolley
