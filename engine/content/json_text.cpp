#include "engine/content/internal/json_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        const std::string& source,
                                        std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    errors.push_back(source + ": no such file");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    errors.push_back(source + ": not a regular file");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    errors.push_back(source + ": cannot be opened");
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    errors.push_back(source + ": cannot be read");
    return std::nullopt;
  }
  return text;
}

namespace {
// Content files are shallow; a deeper document is refused before anything walks it, since the
// code that copies and describes values recurses once per level.
constexpr int kMaxDepth = 64;
struct TooDeep {};
}  // namespace

std::optional<OrderedJson> ParseJsonText(std::string_view text, const std::string& source,
                                         std::vector<std::string>& errors) {
  try {
    return OrderedJson::parse(text.begin(), text.end(),
                              [](int depth, OrderedJson::parse_event_t, OrderedJson&) {
                                if (depth > kMaxDepth) throw TooDeep{};
                                return true;
                              });
  } catch (const TooDeep&) {
    errors.push_back(source + ": nested more than " + std::to_string(kMaxDepth) +
                     " levels deep; content files are never that deep");
    return std::nullopt;
  } catch (const OrderedJson::parse_error& e) {
    // e.byte is the 1-based offset of the character the parser stopped at.
    const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    const std::size_t column = end - lineStart + 1;
    // Keep the parser's own words, dropping its "[json.exception...] parse error at ...: " prefix.
    std::string what = e.what();
    const std::size_t at = what.find("parse error");
    const std::size_t colon = at == std::string::npos ? at : what.find(": ", at);
    if (colon != std::string::npos) what = what.substr(colon + 2);
    errors.push_back(source + ": line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ": invalid JSON: " + what);
    return std::nullopt;
  }
}

}  // namespace eng
