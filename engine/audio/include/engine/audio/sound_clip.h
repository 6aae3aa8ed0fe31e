// Sound clips: WAV or OGG files from content/sounds, and the settings that name them.
//
// A SoundClip is only a file, its name and its length; the AudioSystem decodes it the first time
// it plays. The length is read from the file's headers, so it is known with no audio device.
//
//   eng::Result<SoundRef> shot = eng::LoadSound(contentRoot / "sounds/shot.wav");
//   if (shot) (*shot)->LengthSeconds();
//
// In a content file a clip is a path relative to the content root, or null:
//   "clip": "sounds/shot.wav"
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/result.h"

namespace eng {

struct SoundClip {
  std::filesystem::path file;
  std::string name;  // the file name without its extension ("shot"); plays are counted by it
  double lengthSeconds = 0.0;

  const std::string& Name() const { return name; }
  double LengthSeconds() const { return lengthSeconds; }
};

using SoundRef = std::shared_ptr<const SoundClip>;

// The clip of that file, read once and shared (any thread may call it); an error located at the
// file when it is missing or not a readable WAV or OGG file.
Result<SoundRef> LoadSound(const std::filesystem::path& file);

// Forgets every cached clip (tests that rewrite fixture files).
void ClearSoundCache();

// Content value: "sounds/shot.wav" relative to the content root, or null for no clip.
template <>
struct FieldCodec<SoundRef> {
  static std::optional<Setter<SoundRef>> Parse(const Json& j, ParseContext& ctx);
};

}  // namespace eng
