// What a run can only tell at its end: changes to the preference store that never reached the
// disk, and an events file that could not be written.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/event_log.h"
#include "engine/prefs/prefs.h"

namespace skyvolley {

// Tries the store's kept changes once more, then writes one line to `err` for each problem
// left. Returns the exit status they call for: 0 for none, 1 when preference changes were not
// saved, 2 when the events file could not be written (a bad file, like a bad option).
int CheckWhatWasSaved(eng::Prefs& prefs, const EventLog& events,
                      const std::filesystem::path& eventsFile, std::ostream& err);

}  // namespace skyvolley
