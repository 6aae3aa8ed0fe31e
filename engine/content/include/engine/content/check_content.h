// CheckContent: loads every scene of build.json and every template of templates/ and builds each
// once into a scratch scene (no hook runs), so that bad references show up too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/result.h"

namespace eng {

// Every problem of the content under `contentRoot`, located; empty when all is well.
std::vector<Error> CheckContent(const std::filesystem::path& contentRoot,
                                const ComponentRegistry& registry);

}  // namespace eng
