#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/internal/stderr_capture.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) {
  if (options.headless && !options.silentDevice) return;
  if (options.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // Without a sound card the system's sound libraries print a page of errors while SDL tries
  // them; the player gets one warning instead, and the page goes to the debug log.
  StderrCapture chatter;
  const Result<> opened = OpenDevice(options.channels);
  const std::string printed = chatter.Finish();
  if (opened) {
    std::fputs(printed.c_str(), stderr);  // a working device hides nothing
    return;
  }
  log::Get("audio").warn("no sound: {}; the game plays silently", opened.Error().Message());
  if (!printed.empty()) log::Get("audio").debug("the sound libraries said:\n{}", printed);
}

Result<> AudioSystem::OpenDevice(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return Error{"", std::string("the audio subsystem did not start (") + SDL_GetError() + ")"};
  }
  ownsAudioSubsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    return Error{"", std::string("the mixer did not open (") + Mix_GetError() + ")"};
  }
  Mix_AllocateChannels(std::max(1, channels));
  open_ = true;
  return {};
}

AudioSystem::~AudioSystem() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) {
      if (loaded.chunk != nullptr) Mix_FreeChunk(loaded.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioSystem::ChunkOf(const SoundRef& clip) {
  auto it = chunks_.find(clip.get());
  if (it == chunks_.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip->file.string().c_str());
    // A clip that cannot be decoded is reported once and stays silent.
    if (chunk == nullptr) {
      log::Get("audio").error("{}: cannot decode ({})", clip->file.string(), Mix_GetError());
    }
    it = chunks_.emplace(clip.get(), Loaded{clip, chunk}).first;
  }
  return it->second.chunk;
}

void AudioSystem::Play(const SoundRef& clip, float volume) {
  if (clip == nullptr) return;
  ++counts_[clip->Name()];
  ++totalPlays_;
  if (!open_ || muted_) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  const float level = std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME);
  Mix_Volume(channel, static_cast<int>(std::lround(level)));
  Mix_PlayChannel(channel, chunk, 0);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

int AudioSystem::PlayCount(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void AudioSystem::ResetCounts() {
  counts_.clear();
  totalPlays_ = 0;
}

}  // namespace eng
