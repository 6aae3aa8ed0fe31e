#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"

namespace eng {

void AudioSource::Describe(Fields<AudioSource>& f) {
  f("clip", &AudioSource::clip_);
  f("volume", &AudioSource::volume_);
  f("playOnStart", &AudioSource::playOnStart_);
}

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  ++playCount_;
  if (AudioSystem* audio = GetEngine().FindService<AudioSystem>()) audio->Play(clip_, volume_);
}

}  // namespace eng
