#include "app/window_state.h"

#include "engine/prefs/prefs.h"

namespace skyvolley {
namespace {

constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kFullscreen = "window.fullscreen";

}  // namespace

eng::StoredWindow ReadWindowState(const eng::Prefs& prefs) {
  eng::StoredWindow out;
  out.width = prefs.GetInt(kWidth);
  out.height = prefs.GetInt(kHeight);
  if (prefs.HasKey(kX) && prefs.HasKey(kY)) {
    out.x = prefs.GetInt(kX);
    out.y = prefs.GetInt(kY);
  }
  out.fullscreen = prefs.GetInt(kFullscreen) != 0;
  return out;
}

void WriteWindowState(eng::Prefs& prefs, const eng::StoredWindow& window) {
  if (window.width > 0 && window.height > 0) {
    prefs.SetInt(kWidth, window.width);
    prefs.SetInt(kHeight, window.height);
  }
  if (window.x && window.y) {
    prefs.SetInt(kX, *window.x);
    prefs.SetInt(kY, *window.y);
  }
  prefs.SetInt(kFullscreen, window.fullscreen ? 1 : 0);
}

}  // namespace skyvolley
