#include "engine/core/service_ref.h"

#include "engine/core/log.h"

namespace eng::service_detail {

void ReportGone(std::string_view typeName) {
  log::Get("core").error(
      "a kept service ({}) was withdrawn or replaced by its owner; it is not used any more",
      typeName);
}

}  // namespace eng::service_detail
