#include "app/run_inputs.h"

#include <utility>

#include "app/output_files.h"

namespace skyvolley {

eng::Result<> RunInputs::Open(const Options& options, const std::filesystem::path& storeFile,
                              const std::filesystem::path& contentRoot) {
  if (eng::Result<> outputs = CheckOutputFiles(options, storeFile, contentRoot); !outputs) {
    return outputs;
  }
  if (options.script) {
    eng::Result<InputScript> loaded = InputScript::Load(*options.script);
    if (!loaded) return loaded.Error();
    script = std::move(*loaded);
  }
  if (options.events) return events.Open(*options.events);
  return {};
}

}  // namespace skyvolley
