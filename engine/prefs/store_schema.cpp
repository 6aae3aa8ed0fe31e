#include "engine/prefs/internal/store_schema.h"

#include <fmt/format.h>

#include <cctype>

namespace eng::prefs_detail {
namespace {

bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The character that ends a quoted run opened by `c`, or 0 if `c` opens none.
char ClosingQuote(char c) {
  switch (c) {
    case '\'':
    case '"':
    case '`':
      return c;
    case '[':
      return ']';
    default:
      return 0;
  }
}

}  // namespace

std::string CreateTableSql() {
  return fmt::format("CREATE TABLE {}", kTableDefinition);
}

std::string CreateTableIfMissingSql() {
  return fmt::format("CREATE TABLE IF NOT EXISTS {}", kTableDefinition);
}

std::string NormaliseSql(std::string_view sql) {
  std::string out;
  char closing = 0;  // set while inside quoted text, which is kept as written
  bool spaceSeen = false;
  for (const char c : sql) {
    if (closing != 0) {
      out += c;
      // A doubled quote ('it''s') closes and at once reopens, which keeps it verbatim too.
      if (c == closing) closing = 0;
      continue;
    }
    if (IsSpace(c)) {
      spaceSeen = true;
      continue;
    }
    if (spaceSeen && !out.empty() && IsWordChar(out.back()) && IsWordChar(c)) out += ' ';
    spaceSeen = false;
    closing = ClosingQuote(c);
    out += closing != 0 ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace eng::prefs_detail
