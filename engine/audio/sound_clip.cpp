#include "engine/audio/sound_clip.h"

#include <map>
#include <mutex>

#include "engine/audio/internal/sound_length.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"

namespace eng {
namespace {

std::mutex cacheMutex;
std::map<std::filesystem::path, SoundRef>& Cache() {
  static std::map<std::filesystem::path, SoundRef> cache;
  return cache;
}

}  // namespace

SoundRef LoadSound(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
  if (ec) key = file;
  {
    std::lock_guard lock(cacheMutex);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  }
  std::string reason;
  std::optional<double> length;
  if (!std::filesystem::is_regular_file(file, ec)) {
    reason = "no such file";
  } else {
    length = SoundFileLengthSeconds(file, reason);
  }
  if (!length) {
    const std::string message = file.string() + ": " + reason;
    if (error != nullptr) {
      *error = message;
    } else {
      log::Get("audio").error("{}", message);
    }
    return nullptr;
  }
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
  std::string error;
  SoundRef clip = LoadSound(ctx.ContentRoot() / relative, &error);
  if (clip == nullptr) {
    ctx.Error("cannot use sound \"" + relative + "\": " + error);
    return std::nullopt;
  }
  return ConstantSetter(std::move(clip));
}

}  // namespace eng
