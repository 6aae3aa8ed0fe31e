#include "app/run_inputs.h"

namespace skyvolley {

std::string RunInputs::Open(const Options& options) {
  std::string error;
  if (options.script) {
    script = InputScript::Load(*options.script, error);
    if (!script) return error;
  }
  if (options.events && !events.Open(*options.events, error)) return error;
  return {};
}

}  // namespace skyvolley
