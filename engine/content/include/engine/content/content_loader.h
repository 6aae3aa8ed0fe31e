// ContentLoader: reads scene and template files into blueprints.
//
//   eng::ContentLoader loader(contentRoot, registry);
//   std::vector<eng::Error> errors;
//   auto scene = loader.LoadScene("scenes/game.json", errors);   // nullptr if errors were found
//   engine.ReplaceScene(*scene, 1);
//
// Every problem of a file is reported, not only the first, each located by file and JSON pointer:
//   content/scenes/game.json: /objects/12/components/0/_movementSpeed: expected a number, got
//   "fast"
// Files are named from the content root's parent ("content/..."). Problems found while building
// (a path that names no object) go to the "content" log at error level, and leave the setting at
// its default. The file formats are described in engine/content/README.md.
//
// Loading touches no engine state, so it may run on a worker thread while frames run; templates
// are read once and shared, their cache guarded by a mutex.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/blueprint.h"
#include "engine/core/result.h"

namespace eng {

class FileParseContext;

class ContentLoader {
 public:
  // The registry must outlive the loader; the blueprints it makes do not depend on either.
  ContentLoader(std::filesystem::path contentRoot, const ComponentRegistry& registry);
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;
  ~ContentLoader();

  // The content folder the loader reads from.
  const std::filesystem::path& Root() const { return root_; }
  // How messages name a file of the content root: "scenes/game.json" -> "content/scenes/game.json".
  std::string DisplayName(const std::filesystem::path& relative) const;

  // The scene file at `relative` (to the content root); nullptr when it had any error, all of
  // them added to `errors`.
  std::shared_ptr<const Blueprint> LoadScene(const std::filesystem::path& relative,
                                             std::vector<Error>& errors) const;
  // The template `name` (templates/<name>.json), read once and then shared; nullptr when it or a
  // template it uses had errors (added to `errors` again on every call).
  TemplateRef LoadTemplate(std::string_view name, std::vector<Error>& errors) const;

  // A scene or a template from JSON text (tests, tools); messages name it `sourceName`. The
  // templates it uses come from the content root as usual.
  std::shared_ptr<const Blueprint> ParseSceneText(std::string_view jsonText, std::string sourceName,
                                                  std::vector<Error>& errors) const;
  TemplateRef ParseTemplateText(std::string_view jsonText, std::string sourceName,
                                std::vector<Error>& errors) const;

 private:
  struct TemplateEntry;
  enum class Document { Scene, Template };

  std::shared_ptr<const Blueprint> ParseText(std::string_view jsonText, std::string sourceName,
                                             Document kind, std::vector<Error>& errors,
                                             std::vector<std::string>& chain) const;
  std::shared_ptr<const TemplateEntry> FindOrReadTemplate(const std::string& name,
                                                          std::vector<std::string>& chain) const;
  // A template named by a setting of the file `context` reads; `chain` holds the templates being
  // read around it, to catch cycles.
  TemplateRef ResolveTemplate(std::string_view name, FileParseContext& context,
                              std::vector<std::string>& chain) const;

  std::filesystem::path root_;
  std::string displayRoot_;
  const ComponentRegistry* registry_;
  mutable std::mutex templatesMutex_;
  mutable std::map<std::string, std::shared_ptr<const TemplateEntry>, std::less<>> templates_;
};

}  // namespace eng
