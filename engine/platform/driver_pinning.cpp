#include "engine/platform/internal/driver_pinning.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng::platform_detail {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)

void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          // NOLOAD only finds the library already mapped; NODELETE keeps it there. The handle is
          // deliberately never closed.
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

#else

void PinLoadedLibraries() {}

#endif

}  // namespace eng::platform_detail
