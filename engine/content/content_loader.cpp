/*
 * Reads scene and template files and compiles them into blueprints, collecting errors instead of
 * throwing. The public entry points all lead to ParseText, directly or through the template cache.
 * While a file compiles, each template it names comes back through ResolveTemplate and
 * FindOrReadTemplate, which may call ParseText again for that template. The chain of template
 * names handed down this recursion is what detects cycles. Cache entries, including failed ones,
 * are kept for the loader's lifetime, so a template edited later is not read again.
 */
#include "engine/content/content_loader.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "engine/content/file_parse_context.h"
#include "engine/content/internal/blueprint_compiler.h"
#include "engine/content/json_text.h"

namespace eng {

// What reading one template gave; cached, good or bad, so each file is read once.
struct ContentLoader::TemplateEntry {
  // Kept apart from the errors so that each caller can word a missing file its own way; when
  // false, the blueprint is null and the error list is empty.
  bool found = true;
  TemplateRef blueprint;      // null when missing or bad
  std::vector<Error> errors;  // its own, and those of the templates it uses
};

namespace {

// A file name in templates/, without ".json"; never a path that could leave the folder.
bool IsTemplateName(std::string_view name) {
  // "ball" passes; "ui/ball", "../ball" and ".ball" do not.
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

// The last folder name of the content root ("content"), for naming files in messages.
std::string DisplayRootOf(const std::filesystem::path& root) {
  // A trailing slash leaves the file name empty, so "game/content/" first steps up to
  // "game/content" and then gives "content".
  std::filesystem::path normal = root.lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();
  std::string name = normal.filename().string();
  // A root such as "." or ".." does not tell its own name, so the real folder is asked of the file
  // system.
  if (name.empty() || name == "." || name == "..") {
    std::error_code ec;
    name = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec)
               .filename()
               .string();
  }
  // Still empty for a file system root or when the lookup failed.
  return name.empty() ? "content" : name;
}

// Keeps the first of equal messages added since `from` (a template used twice reports once).
void DropRepeats(std::vector<Error>& errors, std::size_t from) {
  // Errors before `from` are the caller's: they are neither compared nor removed.
  std::set<std::string, std::less<>> seen;
  auto first = errors.begin() + static_cast<std::ptrdiff_t>(from);
  errors.erase(std::remove_if(first, errors.end(),
                              [&seen](const Error& e) { return !seen.insert(e.Message()).second; }),
               errors.end());
}

std::filesystem::path TemplateFile(std::string_view name) {
  return std::filesystem::path("templates") / (std::string(name) + ".json");
}

}  // namespace

// displayRoot_ is computed from root_, as the parameter has been moved from by then; root_ must
// therefore stay declared before displayRoot_. The registry is held by address and must outlive
// the loader.
ContentLoader::ContentLoader(std::filesystem::path contentRoot, const ComponentRegistry& registry)
    : root_(std::move(contentRoot)), displayRoot_(DisplayRootOf(root_)), registry_(&registry) {}

ContentLoader::~ContentLoader() = default;

std::string ContentLoader::DisplayName(const std::filesystem::path& relative) const {
  return displayRoot_ + "/" + relative.lexically_normal().generic_string();
}

std::shared_ptr<const Blueprint> ContentLoader::LoadScene(const std::filesystem::path& relative,
                                                          std::vector<Error>& errors) const {
  const std::string source = DisplayName(relative);
  // Checked before the file is opened, so a path that leads out of the root, by ".." or through a
  // link, is refused unread.
  if (!ResolvesInsideRoot(root_, relative)) {
    errors.push_back({source, kLeavesContentRoot});
    return nullptr;
  }
  Result<std::string> text = ReadTextFile(root_ / relative, source);
  if (!text) {
    errors.push_back(text.Error());
    return nullptr;
  }
  std::vector<std::string> chain;
  return ParseText(*text, source, Document::Scene, errors, chain);
}

TemplateRef ContentLoader::LoadTemplate(std::string_view name, std::vector<Error>& errors) const {
  if (!IsTemplateName(name)) {
    errors.push_back(
        {DisplayName("templates"),
         "\"" + std::string(name) + "\" is not a template name (a file name without \".json\")"});
    return nullptr;
  }
  std::vector<std::string> chain;
  const std::shared_ptr<const TemplateEntry> entry = FindOrReadTemplate(std::string(name), chain);
  if (!entry->found) errors.push_back({DisplayName(TemplateFile(name)), "no such file"});
  // The errors are copied out of the cache, so a second load of a bad template reports them again
  // without reading the file.
  errors.insert(errors.end(), entry->errors.begin(), entry->errors.end());
  return entry->blueprint;
}

std::shared_ptr<const Blueprint> ContentLoader::ParseSceneText(std::string_view jsonText,
                                                               std::string sourceName,
                                                               std::vector<Error>& errors) const {
  std::vector<std::string> chain;
  return ParseText(jsonText, std::move(sourceName), Document::Scene, errors, chain);
}

TemplateRef ContentLoader::ParseTemplateText(std::string_view jsonText, std::string sourceName,
                                             std::vector<Error>& errors) const {
  std::vector<std::string> chain;
  return ParseText(jsonText, std::move(sourceName), Document::Template, errors, chain);
}

// Appends to `errors` and returns null if this call added any, even when the compiler did return a
// blueprint. Errors that were there before do not count against this text.
std::shared_ptr<const Blueprint> ContentLoader::ParseText(std::string_view jsonText,
                                                          std::string sourceName, Document kind,
                                                          std::vector<Error>& errors,
                                                          std::vector<std::string>& chain) const {
  const std::size_t errorsBefore = errors.size();
  std::shared_ptr<const Blueprint> blueprint;
  try {
    Result<OrderedJson> document = ParseJsonText(jsonText, sourceName);
    if (!document) {
      errors.push_back(document.Error());
    } else {
      // The callback passes on the same chain, so a template read deep in the recursion still sees
      // the names of all those being read above it.
      FileParseContext context(sourceName, root_, errors,
                               [this, &chain](std::string_view name, FileParseContext& c) {
                                 return ResolveTemplate(name, c, chain);
                               });
      blueprint = kind == Document::Scene ? CompileScene(*document, *registry_, context)
                                          : CompileTemplate(*document, *registry_, context);
    }
  } catch (const std::exception& e) {
    // Only a value parser of another module could throw here; the file still must not crash us.
    errors.push_back({sourceName, std::string("cannot be loaded: ") + e.what()});
  }
  // Cannot hide a failure from the count below, because the first of each message stays.
  DropRepeats(errors, errorsBefore);
  if (errors.size() != errorsBefore) return nullptr;
  return blueprint;
}

std::shared_ptr<const ContentLoader::TemplateEntry> ContentLoader::FindOrReadTemplate(
    const std::string& name, std::vector<std::string>& chain) const {
  {
    std::lock_guard lock(templatesMutex_);
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
  }
  // Read without the lock: a template may use others, and other threads may read meanwhile.
  auto entry = std::make_shared<TemplateEntry>();
  const std::filesystem::path relative = TemplateFile(name);
  std::error_code ec;
  // Tested ahead of the root check so that a missing file is told as missing. A failure of the
  // test itself also counts as not found.
  if (!std::filesystem::exists(root_ / relative, ec)) {
    entry->found = false;
  } else if (!ResolvesInsideRoot(root_, relative)) {
    // The name holds no slash, but the file may be a link that points elsewhere.
    entry->errors.push_back({DisplayName(relative), kLeavesContentRoot});
  } else if (Result<std::string> text = ReadTextFile(root_ / relative, DisplayName(relative));
             !text) {
    entry->errors.push_back(text.Error());
  } else {
    // The name is on the chain only while its own file is parsed. Two uses of one template side by
    // side are thus no cycle.
    chain.push_back(name);
    entry->blueprint =
        ParseText(*text, DisplayName(relative), Document::Template, entry->errors, chain);
    chain.pop_back();
  }
  std::lock_guard lock(templatesMutex_);
  // Another thread may have read it meanwhile; the first one stored is the one everyone shares.
  return templates_.emplace(name, std::move(entry)).first->second;
}

TemplateRef ContentLoader::ResolveTemplate(std::string_view name, FileParseContext& context,
                                           std::vector<std::string>& chain) const {
  if (!IsTemplateName(name)) {
    context.Error("expected a template name like \"ball\" (for templates/ball.json), got " +
                  DescribeJson(Json(std::string(name))));
    return nullptr;
  }
  // Must come before the cache lookup: a template still being read is not stored yet, so a cycle
  // would recurse without end. With the chain a, b, c and the name b, the message shows "b -> c ->
  // b" and leaves out a, which is not part of the loop.
  const auto inChain = std::find(chain.begin(), chain.end(), name);
  if (inChain != chain.end()) {
    std::string cycle;
    for (auto it = inChain; it != chain.end(); ++it) cycle += *it + " -> ";
    context.Error("template cycle: " + cycle + std::string(name));
    return nullptr;
  }
  const std::shared_ptr<const TemplateEntry> entry = FindOrReadTemplate(std::string(name), chain);
  if (!entry->found) {
    context.Error("no template \"" + std::string(name) + "\" (" + DisplayName(TemplateFile(name)) +
                  " does not exist)");
    return nullptr;
  }
  if (entry->blueprint == nullptr) {
    // The template's own errors come first, then one for the place that uses it. A second use adds
    // the same ones again, and ParseText drops the repeats.
    context.AddLocatedErrors(entry->errors);
    context.Error("template \"" + std::string(name) + "\" has errors");
    return nullptr;
  }
  return entry->blueprint;
}

}  // namespace eng
