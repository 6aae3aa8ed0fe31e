#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace eng {

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  ++playCount_;
  if (AudioSystem* audio = GetEngine().FindService<AudioSystem>()) audio->Play(clip_, volume_);
}

}  // namespace eng
