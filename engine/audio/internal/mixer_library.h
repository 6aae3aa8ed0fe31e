// MixerLibrary: the SDL_mixer functions the audio system calls, taken from the library when a
// device is first opened. The desktop build loads SDL_mixer then, so a run that opens no device
// (headless) never maps it and the codec and synthesiser libraries it pulls in: they would
// otherwise be loaded and relocated before main, ahead of the first picture. The web build links
// SDL_mixer and takes its functions as they are.
//
//   if (Result<const MixerLibrary*> mix = LoadMixerLibrary()) (*mix)->OpenAudio(...);
#pragma once

#ifndef SKYVOLLEY_ENG_AUDIO_INTERNALS  // defined for eng_audio's own sources only
#error "private to eng_audio: use the public headers of engine/audio"
#endif

#include <SDL_mixer.h>

#include "engine/core/result.h"

namespace eng {

struct MixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_MasterVolume) MasterVolume = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

// The library's functions, loaded on the first call and kept for the process; an error naming
// the library, or the function it lacks, when either cannot be found.
Result<const MixerLibrary*> LoadMixerLibrary();

}  // namespace eng
