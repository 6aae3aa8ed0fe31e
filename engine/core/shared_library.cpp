#include "engine/core/shared_library.h"

// The web build has no libraries to open at run time: it links them (see the header).
#ifndef __EMSCRIPTEN__

#include <dlfcn.h>

#include <utility>

namespace eng {

SharedLibrary::SharedLibrary(std::string file) : file_(std::move(file)) {
  handle_ = dlopen(file_.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = std::string("cannot load: ") + dlerror();
}

void* SharedLibrary::Find(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* function = dlsym(handle_, name);
  if (function == nullptr && error_.empty()) error_ = std::string("has no ") + name;
  return function;
}

Result<> SharedLibrary::Loaded() const {
  if (!error_.empty()) return Error{file_, error_};
  return {};
}

}  // namespace eng

#endif
