#include "engine/render/internal/image_library.h"

#include "engine/core/shared_library.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

Result<> Load(ImageLibrary& img) {
  img = {.Load = &IMG_Load, .LoadSizedSVG_RW = &IMG_LoadSizedSVG_RW, .SavePNG = &IMG_SavePNG};
  return {};
}

#else

Result<> Load(ImageLibrary& img) {
  SharedLibrary library("libSDL2_image-2.0.so.0");  // its soname
  library.Take(img.Load, "IMG_Load");
  library.Take(img.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
  library.Take(img.SavePNG, "IMG_SavePNG");
  return library.Loaded();
}

#endif

}  // namespace

Result<const ImageLibrary*> LoadImageLibrary() {
  return LoadOnce(&Load);
}

}  // namespace eng
