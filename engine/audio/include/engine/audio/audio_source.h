// AudioSource: a clip an object plays.
//
// Content settings: "clip" (a sound path or null), "volume" (0..1), "playOnStart".
//
// Play() goes to the AudioSystem service; without one (logic tests) the play is only counted
// here, and nothing else happens.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  static void Describe(Fields<AudioSource>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  // Plays the clip once; nothing without a clip.
  void Play();
  // How many times this source played its clip.
  int PlayCount() const { return playCount_; }

  const SoundRef& Clip() const { return clip_; }
  void SetClip(SoundRef clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  bool PlayOnStart() const { return playOnStart_; }

  void OnStart() override {
    if (playOnStart_) Play();
  }

 private:
  SoundRef clip_;
  float volume_ = 1.0f;
  bool playOnStart_ = false;
  int playCount_ = 0;
};

}  // namespace eng
