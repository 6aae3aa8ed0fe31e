#include "engine/content/json_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// Content files are shallow; a deeper document is refused before anything walks it, since the
// code that copies and describes values recurses once per level.
constexpr std::size_t kMaxDepth = 64;
// nlohmann's id for a number that overflows a double.
constexpr int kNumberOverflowId = 406;

std::string LineAndColumn(std::string_view text, std::size_t byteOffset) {
  // The parser's offset is 1-based: the character it stopped at.
  const std::size_t end = std::min(byteOffset == 0 ? 0 : byteOffset - 1, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Builds the document from the parser's events. Unlike a parse callback it keeps no list of
// values to discard (which nlohmann rescans on every closing bracket, quadratic in an array's
// length), it stops at the depth limit, and it knows the JSON pointer of the value being read.
class DocumentBuilder final : public nlohmann::json_sax<OrderedJson> {
 public:
  OrderedJson& Document() { return root_; }
  bool TooDeep() const { return tooDeep_; }
  // Where and why the parser stopped: the pointer of the value (set for a number out of range),
  // the 1-based byte offset and the message.
  const std::string& FailedPointer() const { return failedPointer_; }
  std::size_t FailedOffset() const { return failedOffset_; }
  const std::string& FailedWhat() const { return failedWhat_; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(OrderedJson::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(OrderedJson::object()); }
  bool start_array(std::size_t) override { return Open(OrderedJson::array()); }
  bool key(string_t& name) override {
    open_.back().key = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    failedOffset_ = position;
    if (error.id == kNumberOverflowId) {
      // The parser stands just past the number; point at its first character instead.
      failedOffset_ = position >= lastToken.size() ? position - lastToken.size() + 1 : position;
      failedPointer_ = Pointer();
      failedWhat_ = "number out of range: " + lastToken;
      return false;
    }
    // Keep the parser's own words, dropping its "[json.exception...] parse error at ...: ".
    std::string what = error.what();
    const std::size_t at = what.find("parse error");
    const std::size_t colon = at == std::string::npos ? at : what.find(": ", at);
    if (colon != std::string::npos) what = what.substr(colon + 2);
    failedWhat_ = "invalid JSON: " + what;
    return false;
  }

 private:
  struct OpenContainer {
    OrderedJson* container;
    std::string key;  // objects: the key of the value being read
  };

  // Where the next value goes; the address stays valid while the value is open, because a
  // container only grows after its open child has closed.
  OrderedJson* Slot() {
    if (open_.empty()) return &root_;
    OpenContainer& parent = open_.back();
    if (parent.container->is_array()) {
      parent.container->push_back(nullptr);
      return &parent.container->back();
    }
    return &(*parent.container)[parent.key];
  }

  bool Add(OrderedJson value) {
    *Slot() = std::move(value);
    return true;
  }

  bool Open(OrderedJson container) {
    if (open_.size() >= kMaxDepth + 1) {
      tooDeep_ = true;
      return false;
    }
    OrderedJson* slot = Slot();
    *slot = std::move(container);
    open_.push_back({slot, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  // The pointer of the value being read: "/objects/3/x".
  std::string Pointer() const {
    std::string out;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const OrderedJson& container = *open_[i].container;
      if (container.is_object()) {
        out += "/" + EscapePointerToken(open_[i].key);
      } else {
        // Inner containers are the last element of theirs; the value being read comes next.
        const std::size_t size = container.size();
        out += "/" + std::to_string(i + 1 < open_.size() ? size - 1 : size);
      }
    }
    return out;
  }

  OrderedJson root_;
  std::vector<OpenContainer> open_;
  bool tooDeep_ = false;
  std::string failedPointer_;
  std::size_t failedOffset_ = 0;
  std::string failedWhat_ = "invalid JSON";
};

}  // namespace

std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (const char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

Result<std::string> ReadTextFile(const std::filesystem::path& file, const std::string& source) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    return Error{source, "no such file"};
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    return Error{source, "not a regular file"};
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxJsonFileBytes) {
    return Error{source, "larger than " + std::to_string(kMaxJsonFileBytes >> 20) +
                             " MiB; not a file of this game"};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    return Error{source, "cannot be opened"};
  }
  // Read what the file measured, then on in small pieces to its end: a file can grow or shrink
  // since it was measured (and some, like those under /proc, measure 0). Never more than one
  // byte past the limit is kept.
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  char piece[4096];
  while (in && text.size() <= kMaxJsonFileBytes) {
    const std::size_t room = static_cast<std::size_t>(kMaxJsonFileBytes) + 1 - text.size();
    in.read(piece, static_cast<std::streamsize>(std::min(sizeof piece, room)));
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    return Error{source, "cannot be read"};
  }
  if (text.size() > kMaxJsonFileBytes) {
    return Error{source,
                 "grew past " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB while being read"};
  }
  return text;
}

Result<OrderedJson> ParseJsonText(std::string_view text, const std::string& source) {
  // The parser reads a NUL as the end of the text and would ignore whatever follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return Error{source, LineAndColumn(text, nul + 1) +
                             ": invalid JSON: a NUL byte; JSON text never holds one"};
  }
  DocumentBuilder builder;
  const bool parsed = OrderedJson::sax_parse(text.begin(), text.end(), &builder);
  if (parsed) return std::move(builder.Document());
  if (builder.TooDeep()) {
    return Error{source, "nested more than " + std::to_string(kMaxDepth) +
                             " levels deep; content files are never that deep"};
  }
  const std::string& pointer = builder.FailedPointer();
  return Error{pointer.empty() ? source : source + ": " + pointer,
               LineAndColumn(text, builder.FailedOffset()) + ": " + builder.FailedWhat()};
}

}  // namespace eng
