#include "engine/render/internal/svg_size.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace eng {
namespace {

// A length attribute of the root element in user units ("32", "32px", "32.5"); nullopt for
// anything else (percentages, physical units), which has no pixel size of its own.
std::optional<float> ParseLength(const std::string& text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  auto [rest, ec] = std::from_chars(begin, end, value);
  // from_chars also reads "inf" and "nan", which are no lengths.
  if (ec != std::errc() || !std::isfinite(value) || !(value > 0.0f)) return std::nullopt;
  std::string unit(rest, end);
  unit.erase(
      std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
      unit.end());
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

std::optional<std::string> Attribute(const std::string& tag, std::string_view name) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // The name must start the attribute, so "stroke-width" never reads as "width".
    if (at > 0 && !space(tag[at - 1])) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    if (i == tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i == tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

}  // namespace

Result<Vec2> ReadSvgSize(std::string_view content) {
  std::size_t start = content.find("<svg");
  if (start == std::string::npos) {
    return Error{"", "no <svg> element"};
  }
  std::size_t close = content.find('>', start);
  if (close == std::string::npos) {
    return Error{"", "the <svg> element is not closed"};
  }
  const std::string tag(content.substr(start + 4, close - start - 4));
  auto width = Attribute(tag, "width");
  auto height = Attribute(tag, "height");
  if (width && height) {
    auto w = ParseLength(*width);
    auto h = ParseLength(*height);
    if (w && h) return Vec2{*w, *h};
    return Error{"", "width/height \"" + *width + "\" x \"" + *height + "\" are not pixel lengths"};
  }
  if (auto box = Attribute(tag, "viewBox")) {
    std::istringstream numbers(*box);
    std::array<float, 4> v{};
    char sep = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!(numbers >> v[i])) break;
      if (i < 3 && numbers.peek() == ',') numbers >> sep;
      if (i == 3 && v[2] > 0.0f && v[3] > 0.0f && std::isfinite(v[2]) && std::isfinite(v[3])) {
        return Vec2{v[2], v[3]};
      }
    }
    return Error{"", "viewBox \"" + *box + "\" has no positive size"};
  }
  return Error{"", "the <svg> element declares no width and height"};
}

Result<> WithinSpriteLimits(Vec2 pixels) {
  auto inside = [](float side) { return side >= kMinSpritePixels && side <= kMaxSpritePixels; };
  if (inside(pixels.x) && inside(pixels.y)) return {};
  return Error{"", fmt::format("declared size {} x {} px is outside {} to {} px a side", pixels.x,
                               pixels.y, kMinSpritePixels, kMaxSpritePixels)};
}

}  // namespace eng
