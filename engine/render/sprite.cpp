#include "engine/render/sprite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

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
Result<Vec2> ReadSvgFileSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Error{"", "cannot open the file"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadSvgSize(text.str());
}

// A PNG's size from its IHDR chunk, which the format puts first.
Result<Vec2> ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Error{"", "cannot open the file"};
  }
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
    return Error{"", "not a PNG file"};
  }
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  if (w == 0 || h == 0) {
    return Error{"", "the PNG has no pixels"};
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

// The sprite of `file`, or what is wrong with it (the caller names the file).
Result<SpriteRef> ReadSprite(const std::filesystem::path& file) {
  const std::string ext = LowerExtension(file);
  if (ext != ".svg" && ext != ".png") return Error{"", "not an .svg or .png file"};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Error{"", "no such file"};
  const Result<Vec2> size = ext == ".svg" ? ReadSvgFileSize(file) : ReadPngSize(file);
  if (!size) return size.Error();
  if (Result<> limits = WithinSpriteLimits(*size); !limits) return limits.Error();
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  sprite->pixelSize = *size;
  sprite->vector = ext == ".svg";
  return SpriteRef(std::move(sprite));
}

}  // namespace

Result<SpriteRef> LoadSprite(const std::filesystem::path& file) {
  const std::filesystem::path key = std::filesystem::absolute(file).lexically_normal();
  SpriteCache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
  }
  Result<SpriteRef> sprite = ReadSprite(key);
  if (!sprite) return Error{file.string(), sprite.Error().what};
  std::lock_guard lock(cache.mutex);
  // Another thread may have read the same file meanwhile; keep the first so pointers compare.
  return cache.sprites.emplace(key, std::move(*sprite)).first->second;
}

void ClearSpriteCache() {
  SpriteCache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.sprites.clear();
}

}  // namespace eng
