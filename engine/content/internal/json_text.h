// Reading content files: the text of a file and its JSON, with located errors.
#pragma once

#ifndef SKYVOLLEY_ENG_CONTENT_INTERNALS  // defined for eng_content's own sources only
#error "private to eng_content: use the public headers of engine/content"
#endif

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Content documents keep their keys in file order, so errors and settings follow the file.
using OrderedJson = nlohmann::ordered_json;

// The whole text of `file`, or nullopt with "<source>: <why>" added to errors.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        const std::string& source,
                                        std::vector<std::string>& errors);

// The JSON document of `text`, or nullopt with
// "<source>: line L, column C: invalid JSON: <what the parser saw>" added to errors.
std::optional<OrderedJson> ParseJsonText(std::string_view text, const std::string& source,
                                         std::vector<std::string>& errors);

}  // namespace eng
