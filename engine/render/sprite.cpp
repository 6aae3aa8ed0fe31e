#include "engine/render/sprite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/internal/svg_size.h"

namespace eng {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The declared size of an SVG file (svg_size.h).
std::optional<Vec2> ReadSvgFileSize(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadSvgSize(text.str(), error);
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
  auto size = ext == ".svg" ? ReadSvgFileSize(file, error) : ReadPngSize(file, error);
  if (!size || !WithinSpriteLimits(*size, error)) return nullptr;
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
