/*
 * Keeps a stack of escaped JSON pointer tokens, which Nested pushes and pops around a callback and
 * Error turns into the location of its message.
 */
#include "engine/content/file_parse_context.h"

#include <utility>

#include "engine/content/json_text.h"

namespace eng {
// Keeps only the addresses of contentRoot and errors, so both must outlive the context.
FileParseContext::FileParseContext(std::string source, const std::filesystem::path& contentRoot,
                                   std::vector<eng::Error>& errors,
                                   TemplateResolver resolveTemplate)
    : source_(std::move(source)),
      contentRoot_(&contentRoot),
      errors_(&errors),
      resolveTemplate_(std::move(resolveTemplate)) {}

void FileParseContext::Error(std::string_view message) {
  errors_->push_back({Location(), std::string(message)});
}

TemplateRef FileParseContext::LoadTemplate(std::string_view name) {
  if (!resolveTemplate_) {
    Error("templates cannot be used here");
    return nullptr;
  }
  return resolveTemplate_(name, *this);
}

void FileParseContext::Nested(std::string_view key, const std::function<void()>& parse) {
  // Popped on the way out even if a value parser throws, so later errors stay correctly located.
  struct Pop {
    std::vector<std::string>* tokens;
    ~Pop() { tokens->pop_back(); }
  };
  pointer_.push_back(EscapePointerToken(key));
  // Declared after the push, so a push that throws leaves nothing to pop.
  Pop pop{&pointer_};
  parse();
}

std::string FileParseContext::Location() const {
  if (pointer_.empty()) return source_;
  std::string out = source_ + ": ";
  // Nested escaped the tokens already, so a key a/b adds "/a~1b", not two steps.
  for (const std::string& token : pointer_) out += "/" + token;
  return out;
}

// Appends the entries unchanged; passing them through Error would locate them in this file
// instead.
void FileParseContext::AddLocatedErrors(const std::vector<eng::Error>& errors) {
  errors_->insert(errors_->end(), errors.begin(), errors.end());
}

}  // namespace eng
