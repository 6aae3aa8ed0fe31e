#include "engine/platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_page.h"
#endif

#ifndef SKYVOLLEY_PACKAGE_ID
#error "SKYVOLLEY_PACKAGE_ID must be defined by the build"
#endif

namespace eng {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};
  const auto scheme = std::find_if(kSchemes.begin(), kSchemes.end(),
                                   [&](std::string_view s) { return StartsWithNoCase(url, s); });
  if (scheme == kSchemes.end() || url.size() == scheme->size()) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

Platform::Platform(SDL_Renderer* renderer) : renderer_(renderer) {}

Platform::~Platform() {
  if (haptic_ != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
  if (hapticStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Platform::OpenURL(std::string_view url) {
  const std::string address(url);
  if (!IsOpenableUrl(url)) {
    log::Get("platform")
        .warn(
            "refused to open \"{}\": only http://, https:// and market:// "
            "addresses are opened",
            address);
    return false;
  }
  if (headless_) {
    log::Get("platform").info("headless: {} not handed to the desktop", address);
    return true;
  }
#ifdef __EMSCRIPTEN__
  // SDL's own would leave the new tab a handle on this page (window.opener).
  web::OpenInNewTab(address);
  log::Get("platform").info("opened {} in a new tab", address);
  return true;
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::Get("platform").error("cannot open {}: {}", address, SDL_GetError());
    return false;
  }
  log::Get("platform").info("opened {}", address);
  return true;
}

void Platform::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  // A page reaches the phone's own vibrator, as the Android build does.
  web::Vibrate(milliseconds);
  return;
#endif
  const auto length = static_cast<Uint32>(milliseconds);
  // A controller the display opened rumbles first: it is what the player holds.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      if (c != nullptr && SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, length) == 0) return;
    }
  }
  if (!hapticStarted_ && !reportedNoDevice_) {
    hapticStarted_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  }
  if (hapticStarted_ && haptic_ == nullptr) {
    for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
      SDL_Haptic* device = SDL_HapticOpen(i);
      if (device == nullptr) continue;
      if (SDL_HapticRumbleInit(device) == 0) {
        haptic_ = device;
      } else {
        SDL_HapticClose(device);
      }
    }
  }
  // Closing a device stops its effect, so it stays open until the platform goes.
  if (haptic_ != nullptr &&
      SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 1.0f, length) == 0) {
    return;
  }
  if (!reportedNoDevice_) {
    reportedNoDevice_ = true;
    log::Get("platform")
        .info("no vibration device; vibrations of {} ms and later are skipped", milliseconds);
  }
}

std::string Platform::PackageIdentifier() const {
  return SKYVOLLEY_PACKAGE_ID;
}

void Platform::SetField(const PlayField& field) {
  screenSize_ = field.size;
  fieldOrigin_ = field.origin;
}

PlayField Platform::Field() const {
  if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) return {fieldOrigin_, ScreenSize()};
  return {{}, ScreenSize()};
}

Vec2 Platform::ScreenSize() const {
  if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) return screenSize_;
  int w = 0, h = 0;
  if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
  }
  return {};
}

}  // namespace eng
