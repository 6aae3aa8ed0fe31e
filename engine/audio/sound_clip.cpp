#include "engine/audio/sound_clip.h"

#include <map>
#include <mutex>

#include "engine/audio/internal/sound_length.h"
#include "engine/content/fields.h"

namespace eng {
namespace {

std::mutex cacheMutex;
std::map<std::filesystem::path, SoundRef>& Cache() {
  static std::map<std::filesystem::path, SoundRef> cache;
  return cache;
}

}  // namespace

Result<SoundRef> LoadSound(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
  if (ec) key = file;
  {
    std::lock_guard lock(cacheMutex);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  }
  if (!std::filesystem::is_regular_file(file, ec)) return Error{file.string(), "no such file"};
  const Result<double> length = SoundFileLengthSeconds(file);
  if (!length) return length.Error();
  auto clip = std::make_shared<SoundClip>(SoundClip{file, file.stem().string(), *length});
  std::lock_guard lock(cacheMutex);
  return Cache().emplace(key, std::move(clip)).first->second;
}

void ClearSoundCache() {
  std::lock_guard lock(cacheMutex);
  Cache().clear();
}

std::optional<Setter<SoundRef>> FieldCodec<SoundRef>::Parse(const Json& j, ParseContext& ctx) {
  if (j.is_null()) return ConstantSetter(SoundRef{});
  if (!j.is_string() || !IsContentPath(j.get<std::string>())) {
    ctx.Error(
        "expected a sound path inside the content folder (\"sounds/shot.wav\") or null, got " +
        DescribeJson(j));
    return std::nullopt;
  }
  const std::string relative = j.get<std::string>();
  if (!ResolvesInsideRoot(ctx.ContentRoot(), relative)) {
    ctx.Error("cannot use sound \"" + relative + "\": " + kLeavesContentRoot);
    return std::nullopt;
  }
  Result<SoundRef> clip = LoadSound(ctx.ContentRoot() / relative);
  if (!clip) {
    ctx.Error("cannot use sound \"" + relative + "\": " + clip.Error().Message());
    return std::nullopt;
  }
  return ConstantSetter(std::move(*clip));
}

}  // namespace eng
