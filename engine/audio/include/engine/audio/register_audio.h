// The sound components content files may name.
#pragma once

namespace eng {

class ComponentRegistry;

// Registers "AudioSource".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
