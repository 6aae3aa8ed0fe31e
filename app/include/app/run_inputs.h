// What a run reads and writes besides the content, checked before anything starts: the input
// script, the events file and the screenshot files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/event_log.h"
#include "app/input_script.h"
#include "app/options.h"
#include "engine/core/result.h"

namespace skyvolley {

struct RunInputs {
  std::optional<InputScript> script;
  EventLog events;  // writes nothing unless --events named a file

  // Checks every output against the store (storeFile), the script and the content, then loads
  // the --script and opens the --events file; else the located reason. Nothing is truncated when
  // an output is refused.
  eng::Result<> Open(const Options& options, const std::filesystem::path& storeFile,
                     const std::filesystem::path& contentRoot);
};

}  // namespace skyvolley
