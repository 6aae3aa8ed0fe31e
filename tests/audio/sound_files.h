// Small sound files written by the audio suites: PCM WAVs of silence and bare Ogg streams.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

struct WavShape {
  int sampleRate = 44100;
  int channels = 1;
  int bitsPerSample = 16;
  int frames = 4410;
  bool extraChunk = false;  // an odd-sized "LIST" chunk before the data, as some editors write
};

// The bytes of a PCM WAV of silence of that shape.
std::vector<std::uint8_t> MakeWav(const WavShape& shape);
// Two pages of an Ogg Vorbis stream: the identification header at `sampleRate`, and a last page
// whose granule position says `samples` (no audio data: only the headers are read).
std::vector<std::uint8_t> MakeOggVorbisHeaders(int sampleRate, std::uint64_t samples);

// A folder under the system's temp dir for one suite in this process, empty at first and
// removed when the process ends.
std::filesystem::path ScratchDir(const std::string& suite);
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace eng::test
