// The files a run writes on request (--events, each --screenshot), checked before the store is
// opened or any file truncated. None may be, by file identity with links followed, the preference
// store or its -wal, -shm or -journal file, the input script, a file of the content, or another
// output; and each must be a regular file or a terminal, so that a FIFO nobody reads never holds
// up the start.
#pragma once

#include <filesystem>
#include <string>

#include "app/options.h"
#include "engine/core/result.h"

namespace skyvolley {

// Fine when every output may be written, else the first refusal, located at the option and the
// path as given: what it resolves to and what that is.
eng::Result<> CheckOutputFiles(const Options& options, const std::filesystem::path& storeFile,
                               const std::filesystem::path& contentRoot);

}  // namespace skyvolley
