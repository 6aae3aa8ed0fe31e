#include "engine/render/sprite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// A length attribute of the root element in user units ("32", "32px", "32.5"); nullopt for
// anything else (percentages, physical units), which has no pixel size of its own.
std::optional<float> ParseLength(const std::string& text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  auto [rest, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || !(value > 0.0f)) return std::nullopt;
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

// The declared size of an SVG: its root's width and height, else its viewBox.
std::optional<Vec2> ReadSvgSize(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  std::size_t start = content.find("<svg");
  if (start == std::string::npos) {
    error = "no <svg> element";
    return std::nullopt;
  }
  std::size_t close = content.find('>', start);
  if (close == std::string::npos) {
    error = "the <svg> element is not closed";
    return std::nullopt;
  }
  const std::string tag = content.substr(start + 4, close - start - 4);
  auto width = Attribute(tag, "width");
  auto height = Attribute(tag, "height");
  if (width && height) {
    auto w = ParseLength(*width);
    auto h = ParseLength(*height);
    if (w && h) return Vec2{*w, *h};
    error = "width/height \"" + *width + "\" x \"" + *height + "\" are not pixel lengths";
    return std::nullopt;
  }
  if (auto box = Attribute(tag, "viewBox")) {
    std::istringstream numbers(*box);
    std::array<float, 4> v{};
    char sep = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!(numbers >> v[i])) break;
      if (i < 3 && numbers.peek() == ',') numbers >> sep;
      if (i == 3 && v[2] > 0.0f && v[3] > 0.0f) return Vec2{v[2], v[3]};
    }
    error = "viewBox \"" + *box + "\" has no positive size";
    return std::nullopt;
  }
  error = "the <svg> element declares no width and height";
  return std::nullopt;
}

// A PNG's size from its IHDR chunk, which the format puts first.
std::optional<Vec2> ReadPngSize(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
    error = "not a PNG file";
    return std::nullopt;
  }
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  if (w == 0 || h == 0) {
    error = "the PNG has no pixels";
    return std::nullopt;
  }
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

struct SpriteCache {
  std::mutex mutex;
  std::map<std::filesystem::path, SpriteRef> sprites;
};

SpriteCache& TheCache() {
  static SpriteCache cache;
  return cache;
}

SpriteRef ReadSprite(const std::filesystem::path& file, std::string& error) {
  const std::string ext = LowerExtension(file);
  if (ext != ".svg" && ext != ".png") {
    error = "not an .svg or .png file";
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return nullptr;
  }
  auto size = ext == ".svg" ? ReadSvgSize(file, error) : ReadPngSize(file, error);
  if (!size) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  sprite->pixelSize = *size;
  sprite->vector = ext == ".svg";
  return sprite;
}

}  // namespace

SpriteRef LoadSprite(const std::filesystem::path& file, std::string* error) {
  const std::filesystem::path key = std::filesystem::absolute(file).lexically_normal();
  SpriteCache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
  }
  std::string reason;
  SpriteRef sprite = ReadSprite(key, reason);
  if (sprite == nullptr) {
    const std::string message = file.string() + ": " + reason;
    if (error != nullptr) {
      *error = message;
    } else {
      log::Get("render").error("cannot load sprite {}", message);
    }
    return nullptr;
  }
  std::lock_guard lock(cache.mutex);
  // Another thread may have read the same file meanwhile; keep the first so pointers compare.
  return cache.sprites.emplace(key, std::move(sprite)).first->second;
}

void ClearSpriteCache() {
  SpriteCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.sprites.clear();
}

}  // namespace eng
