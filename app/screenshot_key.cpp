#include "app/screenshot_key.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace skyvolley {
namespace {

constexpr float kFadeSeconds = 0.5f;

// The path as the player knows it: their home folder shown as ~.
std::string ShownPath(const std::filesystem::path& file) {
  std::string text = file.string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return text;
  const std::string prefix = std::filesystem::path(home).lexically_normal().string();
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
      text[prefix.size()] == '/') {
    return "~" + text.substr(prefix.size());
  }
  return text;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::filesystem::path ScreenshotFileFor(const std::filesystem::path& folder,
                                        const std::tm& localTime) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime);
  const std::string stem = std::string("skyvolley-") + stamp;
  std::filesystem::path file = folder / (stem + ".png");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(file, ec); ++n) {
    file = folder / (stem + "-" + std::to_string(n) + ".png");
  }
  return file;
}

ScreenshotKey::ScreenshotKey(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool ScreenshotKey::Take(SDL_Renderer* target) {
  return Take(target, LocalNow());
}

bool ScreenshotKey::Take(SDL_Renderer* target, const std::tm& localTime) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    eng::log::Get("app").warn("screenshot not saved: cannot make {}: {}", folder_.string(),
                              ec.message());
    ShowToast("Screenshot not saved", "cannot make " + ShownPath(folder_));
    return false;
  }
  const std::filesystem::path file = ScreenshotFileFor(folder_, localTime);
  if (const eng::Result<> written = eng::SaveScreenshot(target, file); !written) {
    const std::string error = written.Error().Message();
    eng::log::Get("app").warn("screenshot not saved: {}", error);
    ShowToast("Screenshot not saved", error);
    return false;
  }
  eng::log::Get("app").info("screenshot saved to {}", file.string());
  ShowToast("Screenshot saved", ShownPath(file));
  return true;
}

void ScreenshotKey::ShowToast(std::string title, std::string detail) {
  title_ = std::move(title);
  detail_ = std::move(detail);
  secondsLeft_ = kToastSeconds;
  titleImage_.reset();
  detailImage_.reset();
}

void ScreenshotKey::DrawToast(eng::Renderer& renderer, float dt) {
  if (secondsLeft_ <= 0.0f) return;
  const eng::Vec2 screen = renderer.ScreenSize();
  const int lineHeight = std::max(12, static_cast<int>(screen.y * 0.022f));
  if (titleImage_ == nullptr || imageHeight_ != lineHeight) {
    imageHeight_ = lineHeight;
    titleImage_ = renderer.RenderText(title_, lineHeight, {0, 0, 0, 255}, 0);
    detailImage_ = renderer.RenderText(detail_, lineHeight * 3 / 4, {0, 0, 0, 255}, 0);
  }
  const float alpha = std::clamp(secondsLeft_ / kFadeSeconds, 0.0f, 1.0f);
  secondsLeft_ -= dt;
  if (titleImage_ == nullptr || detailImage_ == nullptr) return;

  // Both lines shrink together when the path is wider than the window.
  const float margin = static_cast<float>(lineHeight) * 0.6f;
  const float widest = std::max(titleImage_->PixelSize().x, detailImage_->PixelSize().x);
  const float scale = std::min(1.0f, (screen.x - 4.0f * margin) / std::max(widest, 1.0f));
  const float titleH = titleImage_->PixelSize().y * scale;
  const float detailH = detailImage_->PixelSize().y * scale;
  const eng::ScreenRect box{margin, screen.y - 3.0f * margin - titleH - detailH,
                            screen.x - 2.0f * margin, titleH + detailH + 2.0f * margin};
  const auto fade = [alpha](float a) { return static_cast<std::uint8_t>(a * alpha); };
  renderer.FillScreenRect(box, {20, 24, 40, fade(200.0f)});
  const auto centred = [&](const eng::TextImage& image, float y) {
    return eng::Vec2{(screen.x - image.PixelSize().x * scale) * 0.5f, y};
  };
  renderer.DrawScreenText(*titleImage_, centred(*titleImage_, box.y + margin),
                          {255, 255, 255, fade(255.0f)}, scale);
  renderer.DrawScreenText(*detailImage_, centred(*detailImage_, box.y + margin + titleH),
                          {190, 210, 255, fade(255.0f)}, scale);
  if (secondsLeft_ <= 0.0f) {
    title_.clear();
    detail_.clear();
    titleImage_.reset();
    detailImage_.reset();
  }
}

}  // namespace skyvolley
