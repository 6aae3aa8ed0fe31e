#include "engine/core/result.h"

namespace eng {

std::vector<std::string> Messages(const std::vector<Error>& errors) {
  std::vector<std::string> messages;
  messages.reserve(errors.size());
  for (const Error& error : errors) messages.push_back(error.Message());
  return messages;
}

}  // namespace eng
