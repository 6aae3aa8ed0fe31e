/*
 * Checks a content folder by loading the scenes of the build index and the templates, then
 * building each one that loaded in a throwaway scene. The build is part of the check because
 * object references are looked up only then. Errors of loading and building go to one list, whose
 * repeats are removed at the end.
 */
#include "engine/content/check_content.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "engine/content/build_index_source.h"
#include "engine/content/content_loader.h"
#include "engine/content/internal/compiled_blueprint.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

// Looks at the folder itself, not at subfolders; a missing folder gives an empty list. Sorting
// makes the order of the reports independent of the order in which the file system lists files.
std::vector<std::string> TemplateNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<Error> CheckContent(const std::filesystem::path& contentRoot,
                                const ComponentRegistry& registry) {
  ContentLoader loader(contentRoot, registry);
  std::vector<Error> errors;
  Engine scratch;
  const CompiledBlueprint::ErrorSink collect = [&errors](const Error& error) {
    errors.push_back(error);
  };
  auto build = [&](const Blueprint& blueprint) {
    const auto* compiled = dynamic_cast<const CompiledBlueprint*>(&blueprint);
    assert(compiled != nullptr && "the loader makes only compiled blueprints");
    // Each blueprint gets its own scene, destroyed when the lambda returns, while the engine is
    // shared.
    Scene scene(scratch);
    compiled->Build(scene, collect);
  };

  for (const std::filesystem::path& file : ReadBuildIndex(loader, errors)) {
    if (auto scene = loader.LoadScene(file, errors)) build(*scene);
  }
  for (const std::string& name : TemplateNames(contentRoot / "templates")) {
    if (TemplateRef t = loader.LoadTemplate(name, errors)) build(*t);
  }

  // A template used by several files reports its errors with each; keep the first.
  std::set<std::string, std::less<>> seen;
  std::erase_if(errors, [&seen](const Error& e) { return !seen.insert(e.Message()).second; });
  return errors;
}

}  // namespace eng
