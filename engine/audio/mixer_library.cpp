#include "engine/audio/internal/mixer_library.h"

#include "engine/core/shared_library.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

Result<> Load(MixerLibrary& mix) {
  mix = {.Init = &Mix_Init,
         .Quit = &Mix_Quit,
         .OpenAudio = &Mix_OpenAudio,
         .CloseAudio = &Mix_CloseAudio,
         .AllocateChannels = &Mix_AllocateChannels,
         .LoadWAV = &Mix_LoadWAV,
         .FreeChunk = &Mix_FreeChunk,
         .GroupAvailable = &Mix_GroupAvailable,
         .Volume = &Mix_Volume,
         .MasterVolume = &Mix_MasterVolume,
         .PlayChannel = &Mix_PlayChannel,
         .HaltChannel = &Mix_HaltChannel};
  return {};
}

#else

// The library's run-time name (its soname), the one the linker would have recorded.
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

Result<> Load(MixerLibrary& mix) {
  // Kept open for the process: chunks and the device thread live in it until exit.
  SharedLibrary library(kMixerFile);
  library.Take(mix.Init, "Mix_Init");
  library.Take(mix.Quit, "Mix_Quit");
  library.Take(mix.OpenAudio, "Mix_OpenAudio");
  library.Take(mix.CloseAudio, "Mix_CloseAudio");
  library.Take(mix.AllocateChannels, "Mix_AllocateChannels");
  library.Take(mix.LoadWAV, "Mix_LoadWAV");
  library.Take(mix.FreeChunk, "Mix_FreeChunk");
  library.Take(mix.GroupAvailable, "Mix_GroupAvailable");
  library.Take(mix.Volume, "Mix_Volume");
  library.Take(mix.MasterVolume, "Mix_MasterVolume");
  library.Take(mix.PlayChannel, "Mix_PlayChannel");
  library.Take(mix.HaltChannel, "Mix_HaltChannel");
  return library.Loaded();
}

#endif

}  // namespace

Result<const MixerLibrary*> LoadMixerLibrary() {
  return LoadOnce(&Load);
}

}  // namespace eng
