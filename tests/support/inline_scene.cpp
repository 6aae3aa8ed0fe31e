#include "tests/support/inline_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_loader.h"

namespace eng::test {
namespace {

bool ReportErrors(const char* what, const std::vector<eng::Error>& errors) {
  if (errors.empty()) return false;
  std::string all;
  for (const eng::Error& e : errors) all += "\n  " + e.Message();
  ADD_FAILURE() << what << " has errors:" << all;
  return true;
}

}  // namespace

std::filesystem::path SourceContentRoot() {
  return std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "content";
}

std::shared_ptr<const Blueprint> SceneFromJson(Engine& engine, const ComponentRegistry& registry,
                                               std::string_view json,
                                               const std::filesystem::path& contentRoot) {
  const ContentLoader loader(contentRoot, registry);
  std::vector<eng::Error> errors;
  std::shared_ptr<const Blueprint> scene = loader.ParseSceneText(json, "inline scene", errors);
  if (ReportErrors("inline scene", errors) || scene == nullptr) return nullptr;
  engine.ReplaceScene(*scene);
  return scene;
}

TemplateRef TemplateFromJson(const ComponentRegistry& registry, std::string_view json,
                             const std::filesystem::path& contentRoot) {
  const ContentLoader loader(contentRoot, registry);
  std::vector<eng::Error> errors;
  TemplateRef object = loader.ParseTemplateText(json, "inline template", errors);
  if (ReportErrors("inline template", errors)) return nullptr;
  return object;
}

}  // namespace eng::test
