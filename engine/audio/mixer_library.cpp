#include "engine/audio/internal/mixer_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>
#include <type_traits>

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
  void* library = dlopen(kMixerFile, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return Error{kMixerFile, std::string("cannot load: ") + dlerror()};
  std::string missing;
  auto take = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)> >(dlsym(library, name));
    if (function == nullptr && missing.empty()) missing = name;
  };
  take(mix.Init, "Mix_Init");
  take(mix.Quit, "Mix_Quit");
  take(mix.OpenAudio, "Mix_OpenAudio");
  take(mix.CloseAudio, "Mix_CloseAudio");
  take(mix.AllocateChannels, "Mix_AllocateChannels");
  take(mix.LoadWAV, "Mix_LoadWAV");
  take(mix.FreeChunk, "Mix_FreeChunk");
  take(mix.GroupAvailable, "Mix_GroupAvailable");
  take(mix.Volume, "Mix_Volume");
  take(mix.MasterVolume, "Mix_MasterVolume");
  take(mix.PlayChannel, "Mix_PlayChannel");
  take(mix.HaltChannel, "Mix_HaltChannel");
  if (!missing.empty()) return Error{kMixerFile, "has no " + missing};
  return {};
}

#endif

}  // namespace

Result<const MixerLibrary*> LoadMixerLibrary() {
  static MixerLibrary mix;
  static const Result<> loaded = Load(mix);
  if (!loaded) return loaded.Error();
  return &mix;
}

}  // namespace eng
