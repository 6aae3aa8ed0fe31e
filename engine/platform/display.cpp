#include "engine/platform/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <type_traits>

#include "engine/core/log.h"
#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif
#include "engine/platform/internal/driver_pinning.h"

namespace eng {
static_assert(std::is_same_v<SDL_FingerID, std::int64_t>, "display.h keeps fingers as int64");

namespace {

// The SDL_image functions the window icon needs. The desktop build loads SDL_image when the
// icon is set rather than linking it (the renderer loads it too, on a worker, from when the
// display opens: see engine/render/render_libraries.h); the web build links it.
struct IconLoaders {
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
};

Result<IconLoaders> LoadIconLoaders() {
  IconLoaders img;
#ifdef __EMSCRIPTEN__
  img = {.Load = &IMG_Load, .LoadSizedSVG_RW = &IMG_LoadSizedSVG_RW};
#else
  SharedLibrary library("libSDL2_image-2.0.so.0");  // its soname
  library.Take(img.Load, "IMG_Load");
  library.Take(img.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
  if (Result<> loaded = library.Loaded(); !loaded) return loaded.Error();
#endif
  return img;
}

}  // namespace

Display::~Display() {
  Close();
}

Result<> Display::Open(const DisplayOptions& options) {
  Close();
  headless_ = options.headless;
  std::uint32_t wanted = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (headless_) {
    // Set in code so a headless run never depends on the caller's environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice after a headless run
    // SDL 2.26 reads the window class from these variables only (it has no hint for it yet).
    if (!options.appId.empty()) {
      SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
      SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
  }
  if (SDL_InitSubSystem(wanted) != 0) {
    return Error{
        "", headless_
                ? std::string("cannot start SDL's offscreen video: ") + SDL_GetError()
                : std::string("no display found (") + SDL_GetError() + "); run with --headless"};
  }
  subsystems_ = wanted;
  if (!headless_) {
    // With no window system SDL falls back to drivers that show nothing; a window nobody can see
    // is no window, so say how to run instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
      Close();
      return Error{"", "no display found (SDL chose the '" + driver +
                           "' video driver); run with --headless"};
    }
  }

  // A window opens hidden until Place() has given it its size and position.
  std::uint32_t flags = headless_
                            ? SDL_WINDOW_HIDDEN
                            : SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (window_ == nullptr) {
    Error error{"", headless_ ? std::string("cannot open an offscreen window: ") + SDL_GetError()
                              : std::string("no display found (cannot open a window: ") +
                                    SDL_GetError() + "); run with --headless"};
    Close();
    return error;
  }
  // No display to wait for when headless, so frames are not paced.
  const std::uint32_t vsync = headless_ ? 0 : SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (renderer_ == nullptr) {
    log::Get("platform").warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    Error error{"", std::string("cannot create a renderer: ") + SDL_GetError()};
    Close();
    return error;
  }
  platform_detail::PinLoadedLibraries();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  log::Get("platform")
      .info("{} display with the {} renderer", headless_ ? "headless" : "windowed", info.name);
  return {};
}

void Display::Close() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  fingerSlots_.clear();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
  subsystems_ = 0;
  controllersTried_ = false;
}

void Display::ToggleFullscreen() {
  if (window_ == nullptr || headless_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log::Get("platform").warn("cannot switch full screen: {}", SDL_GetError());
  }
}

bool Display::Fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Display::RememberWindowed() {
  if (window_ == nullptr || Fullscreen() ||
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
    return;
  }
  int x = 0, y = 0;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_GetWindowPosition(window_, &x, &y);
  windowed_.x = x;
  windowed_.y = y;
}

std::vector<ScreenArea> Display::UsableDisplays() const {
  std::vector<ScreenArea> out;
  if (headless_ || window_ == nullptr) return out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
      out.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return out;
}

void Display::Place(const WindowPlacement& placement) {
  if (window_ == nullptr || headless_) return;
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  SDL_SetWindowSize(window_, placement.width, placement.height);
  if (placement.x && placement.y) {
    SDL_SetWindowPosition(window_, *placement.x, *placement.y);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(window_);
  // Asked before the window is mapped, a decorating window manager puts its frame where the
  // client should be, pushing the window down and right by the frame at every start; mapped, the
  // frame is known and the same position lands the client itself there.
  if (placement.x && placement.y) {
    SDL_PumpEvents();
    SDL_SetWindowPosition(window_, *placement.x, *placement.y);
  }
  RememberWindowed();
  if (placement.fullscreen && !Fullscreen()) ToggleFullscreen();
}

StoredWindow Display::Current() const {
  StoredWindow out = windowed_;
  out.fullscreen = Fullscreen();
  return out;
}

Result<> Display::SetIcon(const std::string& file) {
  if (window_ == nullptr) return Error{"", "no window to give the icon of " + file};
  const Result<IconLoaders> img = LoadIconLoaders();
  if (!img) return Error{"", "no window icon from " + file + ": " + img.Error().Message()};
  SDL_RWops* io = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* icon = io == nullptr ? nullptr : img->LoadSizedSVG_RW(io, 128, 128);
  if (io != nullptr) SDL_RWclose(io);
  if (icon == nullptr) icon = img->Load(file.c_str());
  if (icon == nullptr) {
    return Error{"", "no window icon from " + file + ": " + IMG_GetError()};
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return {};
}

void Display::Present() {
  if (renderer_ == nullptr) return;
  SDL_RenderPresent(renderer_);
  // Game controllers start once the window shows its first frame: scanning for them takes tens
  // of milliseconds a player would otherwise wait on a blank window. Pads attached already
  // arrive as attach events of the next pump.
  if (!headless_ && !controllersTried_) {
    controllersTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      subsystems_ |= SDL_INIT_GAMECONTROLLER;
    } else {
      log::Get("platform").warn("no game controllers: {}", SDL_GetError());
    }
  }
}

Vec2 Display::ToOutputPixels(float windowX, float windowY) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ww <= 0 || wh <= 0) return {windowX, windowY};
  return {windowX * static_cast<float>(ow) / static_cast<float>(ww),
          windowY * static_cast<float>(oh) / static_cast<float>(wh)};
}

int Display::FingerSlot(std::int64_t finger) {
  for (std::size_t i = 0; i < fingerSlots_.size(); ++i) {
    if (fingerSlots_[i] == finger) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < fingerSlots_.size(); ++i) {
    if (!fingerSlots_[i]) {
      fingerSlots_[i] = finger;
      return static_cast<int>(i);
    }
  }
  fingerSlots_.push_back(finger);
  return static_cast<int>(fingerSlots_.size() - 1);
}

void Display::TakeControllerEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(e.cdevice.which)) ==
        nullptr) {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        controllers_.push_back(c);
        log::Get("platform").info("game controller attached: {}", SDL_GameControllerName(c));
      }
    }
    return;
  }
  std::erase_if(controllers_, [&](SDL_GameController* c) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
    SDL_GameControllerClose(c);
    return true;
  });
}

std::vector<PadState> Display::Pads() const {
  std::vector<PadState> pads;
  pads.reserve(controllers_.size());
  auto held = [](SDL_GameController* c, SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(c, b) != 0;
  };
  auto axis = [](SDL_GameController* c, SDL_GameControllerAxis a) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f, -1.0f, 1.0f);
  };
  for (SDL_GameController* c : controllers_) {
    pads.push_back(
        {.leftStick = {axis(c, SDL_CONTROLLER_AXIS_LEFTX), axis(c, SDL_CONTROLLER_AXIS_LEFTY)},
         .dpadLeft = held(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         .dpadRight = held(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         .dpadUp = held(c, SDL_CONTROLLER_BUTTON_DPAD_UP),
         .dpadDown = held(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  }
  return pads;
}

void Display::TakeWindowEvent(const SDL_WindowEvent& e, WindowState& window) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window.resized = true;
      RememberWindowed();
      break;
    case SDL_WINDOWEVENT_MOVED:
      RememberWindowed();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      window.minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      window.minimized = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      window.focused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      window.focused = false;
      break;
    default:
      break;
  }
}

void Display::TakePointerEvent(const SDL_Event& e, InputQueue& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are taken as fingers below.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      input.Push({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                  0,
                  ToOutputPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      input.Push({PointerEvent::Type::Move, 0,
                  ToOutputPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return;
    default: {  // a finger
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      const int slot = FingerSlot(e.tfinger.fingerId);
      const PointerEvent::Type type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                      : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                               : PointerEvent::Type::Move;
      input.Push({type,
                  1 + slot,
                  {e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)}});
      if (e.type == SDL_FINGERUP) fingerSlots_[static_cast<std::size_t>(slot)].reset();
      return;
    }
  }
}

void Display::PumpEvents(InputQueue& input, WindowState& window) {
  window.resized = false;
  window.anyEvent = false;
  buttons_.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    window.anyEvent = true;
    switch (e.type) {
      case SDL_QUIT:
        window.quit = true;
        break;
      case SDL_WINDOWEVENT:
        TakeWindowEvent(e.window, window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        TakePointerEvent(e, input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        buttons_.push_back({.device = ButtonEvent::Device::Keyboard,
                            .code = e.key.keysym.sym,
                            .scancode = e.key.keysym.scancode,
                            .down = e.type == SDL_KEYDOWN,
                            .repeat = e.key.repeat != 0,
                            .shift = (e.key.keysym.mod & KMOD_SHIFT) != 0});
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        buttons_.push_back({.device = ButtonEvent::Device::Pad,
                            .code = e.cbutton.button,
                            .down = e.type == SDL_CONTROLLERBUTTONDOWN});
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        TakeControllerEvent(e);
        break;
      default:
        break;
    }
  }
}

}  // namespace eng
