#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/internal/mixer_library.h"
#include "engine/audio/internal/stderr_capture.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
  if (options.headless && !options.silentDevice) return;
  devicePending_ = true;
  if (!options.deferDevice) OpenDevice();
}

void AudioSystem::OpenDevice() {
  if (!devicePending_) return;
  devicePending_ = false;
  if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // Without a sound card the system's sound libraries print a page of errors while SDL tries
  // them; the player gets one warning instead, and the page goes to the debug log.
  StderrCapture chatter;
  const Result<> opened = TryOpen(options_.channels);
  const std::string printed = chatter.Finish();
  if (opened) {
    std::fputs(printed.c_str(), stderr);  // a working device hides nothing
    return;
  }
  log::Get("audio").warn("no sound: {}; the game plays silently", opened.Error().Message());
  if (!printed.empty()) log::Get("audio").debug("the sound libraries said:\n{}", printed);
}

Result<> AudioSystem::TryOpen(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return Error{"", std::string("the audio subsystem did not start (") + SDL_GetError() + ")"};
  }
  ownsAudioSubsystem_ = true;
  const Result<const MixerLibrary*> mix = LoadMixerLibrary();
  if (!mix) return Error{"", "the mixer could not be loaded (" + mix.Error().Message() + ")"};
  mix_ = *mix;
  mix_->Init(MIX_INIT_OGG);
  if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    return Error{"", std::string("the mixer did not open (") + Mix_GetError() + ")"};
  }
  mix_->AllocateChannels(std::max(1, channels));
  open_ = true;
  return {};
}

AudioSystem::~AudioSystem() {
  if (open_) {
    mix_->HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) {
      if (loaded.chunk != nullptr) mix_->FreeChunk(loaded.chunk);
    }
    mix_->CloseAudio();
    mix_->Quit();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioSystem::ChunkOf(const SoundRef& clip) {
  auto it = chunks_.find(clip.get());
  if (it == chunks_.end()) {
    Mix_Chunk* chunk = mix_->LoadWAV(clip->file.string().c_str());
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
  const int channel = mix_->GroupAvailable(-1);
  if (channel < 0) return;
  const float level = std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME);
  mix_->Volume(channel, static_cast<int>(std::lround(level)));
  mix_->PlayChannel(channel, chunk, 0);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  if (open_) mix_->MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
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
