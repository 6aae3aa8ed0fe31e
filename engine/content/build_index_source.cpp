/*
 * Turns build.json into an ordered list of scene paths and hands out a scene's blueprint by its
 * position in that list. The list is read once, on construction, and an error in the file empties
 * it as a whole. Prepare checks the index, then asks the loader afresh on each call, since no
 * blueprint is stored here. Errors of both steps end up in the "content" log; a caller of Prepare
 * just gets null. The loader is held by address, so it has to outlive the source.
 */
#include "engine/content/build_index_source.h"

#include "engine/content/file_parse_context.h"
#include "engine/content/json_text.h"
#include "engine/core/log.h"

namespace eng {

// Errors are appended, so those already in the vector stay. An empty result means that at least
// one was added, as an empty "scenes" list is itself an error.
std::vector<std::filesystem::path> ReadBuildIndex(const ContentLoader& loader,
                                                  std::vector<Error>& errors) {
  const std::string source = loader.DisplayName("build.json");
  Result<std::string> text = ReadTextFile(loader.Root() / "build.json", source);
  if (!text) {
    errors.push_back(text.Error());
    return {};
  }
  Result<OrderedJson> document = ParseJsonText(*text, source);
  if (!document) {
    errors.push_back(document.Error());
    return {};
  }

  const std::size_t errorsBefore = errors.size();
  FileParseContext context(source, loader.Root(), errors, nullptr);
  std::vector<std::filesystem::path> scenes;
  if (!document->is_object() || !document->contains("scenes")) {
    context.Error("expected {\"scenes\": [\"scenes/boot.json\", ...]}, got " +
                  DescribeJson(Json(*document)));
    return {};
  }
  // Named variables, not a structured binding: clang 14 cannot capture bindings in a lambda.
  for (const auto& item : document->items()) {
    const auto& key = item.key();
    const auto& value = item.value();
    // A return inside leaves just this lambda, so the loop goes on and one run can report mistakes
    // under several keys.
    context.Nested(key, [&] {
      if (key != "scenes") {
        context.Error("unknown key; expected only \"scenes\"");
        return;
      }
      if (!value.is_array()) {
        context.Error("expected a list of scene files, got " + DescribeJson(Json(value)));
        return;
      }
      if (value.empty()) {
        context.Error(
            "expected at least one scene file; build index 0 is the first scene the game loads");
        return;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        context.Nested(std::to_string(i), [&] {
          const OrderedJson& entry = value[i];
          // The string test has to come first: get_ref throws on a value of another type, and
          // nothing here catches it.
          if (!entry.is_string() || !IsContentPath(entry.get_ref<const std::string&>())) {
            context.Error("expected a scene file like \"scenes/game.json\", got " +
                          DescribeJson(Json(entry)));
            return;
          }
          scenes.emplace_back(entry.get<std::string>());
        });
      }
    });
  }
  // One bad entry drops the whole list. Were entry 1 of three merely left out, the scene written
  // at index 2 would move to index 1.
  if (errors.size() != errorsBefore) return {};
  return scenes;
}

BuildIndexSource::BuildIndexSource(const ContentLoader& loader) : loader_(&loader) {
  std::vector<Error> errors;
  scenes_ = ReadBuildIndex(loader, errors);
  for (const Error& e : errors) log::Get("content").error("{}", e.Message());
}

std::shared_ptr<const Blueprint> BuildIndexSource::Prepare(int buildIndex) const {
  spdlog::logger& log = log::Get("content");
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    if (scenes_.empty()) {
      log.error("no scene with build index {}: {} lists no scenes", buildIndex,
                loader_->DisplayName("build.json"));
    } else {
      log.error("no scene with build index {} (valid: 0..{})", buildIndex, SceneCount() - 1);
    }
    return nullptr;
  }
  // The range check above makes this cast sound; a negative index would turn into a huge one.
  const std::filesystem::path& file = scenes_[static_cast<std::size_t>(buildIndex)];
  std::vector<Error> errors;
  std::shared_ptr<const Blueprint> scene = loader_->LoadScene(file, errors);
  for (const Error& e : errors) log.error("{}", e.Message());
  if (!errors.empty()) {
    log.error("scene {} ({}) not loaded: {} error(s)", buildIndex, loader_->DisplayName(file),
              errors.size());
    return nullptr;
  }
  return scene;
}

}  // namespace eng
