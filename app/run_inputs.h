// What a run reads and writes besides the content, checked before anything starts: the input
// script and the events file.
#pragma once

#include <optional>
#include <string>

#include "app/event_log.h"
#include "app/input_script.h"
#include "app/options.h"

namespace skyvolley {

struct RunInputs {
  std::optional<InputScript> script;
  EventLog events;  // writes nothing unless --events named a file

  // Loads the --script and opens the --events file. "" on success, else the located reason.
  std::string Open(const Options& options);
};

}  // namespace skyvolley
