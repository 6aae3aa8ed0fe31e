// AudioSystem: the sound device, as an engine service.
//
//   eng::AudioSystem audio({.headless = options.headless});
//   engine.SetService<eng::AudioSystem>(&audio);
//
// It opens SDL_mixer when constructed, or at OpenDevice() when told to wait. Headless it opens no
// device at all (nobody hears it, and closing even SDL's silent dummy device waits on its thread),
// unless asked for the silent device, a real mixer that plays nowhere. When no device can be opened
// it says so in one warning line of the "audio" log (what the sound libraries printed meanwhile
// goes to the debug level) and plays nothing, but still counts. Every play is counted by clip name,
// so tests can check what was heard ("one shot sound per volley") with or without a device.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/sound_clip.h"
#include "engine/core/result.h"

struct Mix_Chunk;

namespace eng {

struct MixerLibrary;

struct AudioOptions {
  bool headless = false;      // no sound output: plays are counted, not mixed
  bool silentDevice = false;  // headless, but mixed on SDL's dummy driver
  int channels = 16;          // clips that can sound at once
  // The device opens at OpenDevice(), not at once: a window opens it once its first frame is
  // shown, so the player does not wait on the sound system for a picture.
  bool deferDevice = false;
};

class AudioSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem();

  // True when the mixer is open and sounds are really played.
  bool DeviceOpen() const { return open_; }
  // Opens the device a deferDevice system left closed (once); does nothing otherwise. Plays
  // before it are counted, not heard.
  void OpenDevice();

  // Plays the clip once at `volume` (0..1) on a free channel and counts the play. A null clip
  // does nothing; when every channel is busy the sound is dropped (still counted).
  void Play(const SoundRef& clip, float volume = 1.0f);

  // Silences everything, playing or to come, until unmuted (a minimised or unfocused window).
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  // How many times clips of that name ("shot" for sounds/shot.wav) were played.
  int PlayCount(std::string_view name) const;
  int TotalPlays() const { return totalPlays_; }
  void ResetCounts();

 private:
  // Starts SDL's audio and the mixer, or says what failed.
  Result<> TryOpen(int channels);
  Mix_Chunk* ChunkOf(const SoundRef& clip);

  AudioOptions options_;
  const MixerLibrary* mix_ = nullptr;  // SDL_mixer, once a device is to be opened
  bool devicePending_ = false;         // a device is wanted and not yet tried
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  bool muted_ = false;
  struct Loaded {
    SoundRef clip;  // keeps the key alive
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const SoundClip*, Loaded> chunks_;
  std::map<std::string, int, std::less<>> counts_;
  int totalPlays_ = 0;
};

}  // namespace eng
