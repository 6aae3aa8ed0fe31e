// Reading a sound file's length from its headers, with no audio device and no decoding.
#pragma once

#ifndef SKYVOLLEY_ENG_AUDIO_INTERNALS  // defined for eng_audio's own sources only
#error "private to eng_audio: use the public headers of engine/audio"
#endif

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace eng {

// The length in seconds of a RIFF/WAVE file's audio: its data chunk over the format's bytes per
// second. nullopt (the reason in `error`) for anything else or a broken header.
std::optional<double> WavLengthSeconds(std::span<const std::uint8_t> bytes, std::string& error);
// The length in seconds of an Ogg Vorbis or Ogg Opus file: the last page's granule position over
// the sample rate of the first page's identification header.
std::optional<double> OggLengthSeconds(std::span<const std::uint8_t> bytes, std::string& error);
// Either of the above, told apart by the file's first bytes.
std::optional<double> SoundFileLengthSeconds(const std::filesystem::path& file, std::string& error);

}  // namespace eng
