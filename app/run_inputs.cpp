#include "app/run_inputs.h"

#include "app/output_files.h"

namespace skyvolley {

std::string RunInputs::Open(const Options& options, const std::filesystem::path& storeFile,
                            const std::filesystem::path& contentRoot) {
  if (std::string refused = CheckOutputFiles(options, storeFile, contentRoot); !refused.empty()) {
    return refused;
  }
  std::string error;
  if (options.script) {
    script = InputScript::Load(*options.script, error);
    if (!script) return error;
  }
  if (options.events && !events.Open(*options.events, error)) return error;
  return {};
}

}  // namespace skyvolley
