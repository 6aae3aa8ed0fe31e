// Reading JSON files: the text of a file and its document, with located errors. Public: the
// app reads its input scripts through it too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace eng {

// Content documents keep their keys in file order, so errors and settings follow the file.
using OrderedJson = nlohmann::ordered_json;

// No content or script file comes near this; a bigger one (or /dev/zero) is refused unread.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 16u << 20;

// The whole text of `file`, or an error "<source>: <why>". Only regular files of at most
// kMaxJsonFileBytes are read, so a device or a FIFO never blocks or floods the reader.
Result<std::string> ReadTextFile(const std::filesystem::path& file, const std::string& source);

// The JSON document of `text`, or a located error:
//   "<source>: line L, column C: invalid JSON: <what the parser saw>"
//   "<source>: <pointer>: line L, column C: number out of range: 1e400"
// A NUL byte, a document nested deeper than 64 levels and a number beyond double range are
// refused like any other fault of the text. Time and memory stay linear in the text's size.
Result<OrderedJson> ParseJsonText(std::string_view text, const std::string& source);

// A key as one token of a JSON pointer: '~' becomes "~0" and '/' becomes "~1".
std::string EscapePointerToken(std::string_view key);

}  // namespace eng
