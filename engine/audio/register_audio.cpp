#include "engine/audio/register_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Add<AudioSource>("AudioSource");
}

}  // namespace eng
