#include <mutex>

#include "engine/core/worker_launch.h"
#include "engine/render/text.h"

namespace eng {

std::shared_future<std::filesystem::path> GameFontFile() {
  static std::mutex mutex;
  static std::shared_future<std::filesystem::path> search;
  const std::scoped_lock lock(mutex);
  if (!search.valid()) search = std::async(kWorkerLaunch, [] { return FindFontFile(kGameFont); });
  return search;
}

}  // namespace eng
