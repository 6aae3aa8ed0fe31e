// The ParseContext of one file being read: it tracks the JSON pointer of the value being parsed
// and locates every error at "<file>: <pointer>".
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/result.h"

namespace eng {

class FileParseContext final : public ParseContext {
 public:
  // Resolves a template name for a setting of this file; reports through the context it gets.
  using TemplateResolver = std::function<TemplateRef(std::string_view name, FileParseContext&)>;

  FileParseContext(std::string source, const std::filesystem::path& contentRoot,
                   std::vector<eng::Error>& errors, TemplateResolver resolveTemplate);

  void Error(std::string_view message) override;
  TemplateRef LoadTemplate(std::string_view name) override;
  const std::filesystem::path& ContentRoot() const override { return *contentRoot_; }
  void Nested(std::string_view key, const std::function<void()>& parse) override;

  // "content/scenes/game.json: /objects/3/components/0", or the file alone at the top.
  std::string Location() const;
  // The file as messages name it ("content/scenes/game.json").
  const std::string& Source() const { return source_; }
  // Takes errors that are located already (those of a template this file uses).
  void AddLocatedErrors(const std::vector<eng::Error>& errors);
  // How many errors the list holds so far (to tell whether a step added any).
  std::size_t ErrorCount() const { return errors_->size(); }

 private:
  std::string source_;
  const std::filesystem::path* contentRoot_;
  std::vector<eng::Error>* errors_;
  TemplateResolver resolveTemplate_;
  std::vector<std::string> pointer_;  // escaped JSON pointer tokens
};

}  // namespace eng
