#include "engine/platform/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng::web {
namespace {

// The page script's hooks (web/page.js); each is optional, so a bare page still runs.
// clang-format off
EM_JS(void, PageSaveIfChanged, (), {
  if (Module.skyvolleySave) Module.skyvolleySave.saveIfChanged();
});
EM_JS(void, PageOpen, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
EM_JS(void, PageVibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(void, PageFrame, (double milliseconds), {
  if (Module.skyvolleyFrame) Module.skyvolleyFrame(milliseconds);
});
EM_JS(void, PageStarted, (), {
  if (Module.skyvolleyStarted) Module.skyvolleyStarted();
});
EM_JS(void, PageExited, (int status), {
  if (Module.skyvolleyExited) Module.skyvolleyExited(status);
});
// clang-format on

void SendFocus(bool focused) {
  SDL_Window* window =
      SDL_GetKeyboardFocus() != nullptr ? SDL_GetKeyboardFocus() : SDL_GetMouseFocus();
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 1;
  SDL_PushEvent(&event);
}

bool focusDue = false;  // the page came back; its focus returns after the next frame

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* change, void*) {
  if (change->hidden) SendFocus(false);
  focusDue = !change->hidden;
  return EM_FALSE;
}

}  // namespace

void AfterFrame() {
  PageSaveIfChanged();
  if (focusDue) {
    focusDue = false;
    SendFocus(true);
  }
}

void PauseWhenHidden() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void OpenInNewTab(const std::string& url) {
  PageOpen(url.c_str());
}

void Vibrate(int milliseconds) {
  if (milliseconds > 0) PageVibrate(milliseconds);
}

void ReportFrameTime(double milliseconds) {
  PageFrame(milliseconds);
}

void ReportStarted() {
  PageStarted();
}

void ReportExit(int status) {
  PageExited(status);
}

}  // namespace eng::web
