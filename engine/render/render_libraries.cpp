#include "engine/render/render_libraries.h"

#include <future>
#include <mutex>

#include "engine/render/internal/image_library.h"
#include "engine/render/internal/ttf_library.h"

namespace eng {

void PreloadRenderLibraries() {
#ifndef __EMSCRIPTEN__
  static std::once_flag started;
  static std::future<void> loading;  // joined at exit, should the program end first
  std::call_once(started, [] {
    // Pictures first: a window's icon and the first sprites need SDL_image before text is drawn.
    // A library that fails is reported by its first user, which gets the same error.
    loading = std::async(std::launch::async, [] {
      static_cast<void>(LoadImageLibrary());
      static_cast<void>(LoadTtfLibrary());
    });
  });
#endif
}

}  // namespace eng
