#include "app/exit_checks.h"

namespace skyvolley {

int CheckWhatWasSaved(eng::Prefs& prefs, const EventLog& events,
                      const std::filesystem::path& eventsFile, std::ostream& err) {
  int status = 0;
  prefs.Flush();
  if (prefs.PendingWrites() > 0) {
    err << "skyvolley: " << prefs.PendingWrites() << " change(s) to " << prefs.File().string()
        << " were NOT saved: another process kept the store locked (progress of this run, such as"
           " its payment, is lost)\n";
    status = 1;
  }
  if (prefs.UnsavedWrites() > 0) {
    err << "skyvolley: " << prefs.UnsavedWrites() << " change(s) to " << prefs.File().string()
        << " were NOT saved (see the log above)\n";
    status = 1;
  }
  if (events.Failed()) {
    err << "skyvolley: --events " << eventsFile.string()
        << ": could not be written; the events file is incomplete\n";
    status = 2;
  }
  return status;
}

}  // namespace skyvolley
