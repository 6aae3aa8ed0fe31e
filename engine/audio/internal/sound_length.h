// Reading a sound file's length from its headers, with no audio device and no decoding.
#pragma once

#ifndef SKYVOLLEY_ENG_AUDIO_INTERNALS  // defined for eng_audio's own sources only
#error "private to eng_audio: use the public headers of engine/audio"
#endif

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/result.h"

namespace eng {

// The length in seconds of a RIFF/WAVE file's audio: its data chunk over the format's bytes per
// second; an error saying why for anything else or a broken header.
Result<double> WavLengthSeconds(std::span<const std::uint8_t> bytes);
// The length in seconds of an Ogg Vorbis or Ogg Opus file: the last page's granule position over
// the sample rate of the first page's identification header.
Result<double> OggLengthSeconds(std::span<const std::uint8_t> bytes);
// Either of the above, told apart by the file's first bytes; errors are located at the file.
Result<double> SoundFileLengthSeconds(const std::filesystem::path& file);

}  // namespace eng
