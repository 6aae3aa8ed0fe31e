#include "engine/audio/internal/sound_length.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {
namespace {

std::uint64_t ReadLE(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return v;
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return at + tag.size() <= bytes.size() &&
         std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// One Ogg page header, enough to walk the stream.
struct OggPage {
  std::uint64_t granule;
  std::uint32_t serial;
  std::size_t bodyStart;
  std::size_t bodySize;
};

std::optional<OggPage> ReadOggPage(std::span<const std::uint8_t> bytes, std::size_t at) {
  constexpr std::size_t kHeader = 27;
  if (!HasTag(bytes, at, "OggS") || at + kHeader > bytes.size()) return std::nullopt;
  const std::size_t segments = bytes[at + 26];
  if (at + kHeader + segments > bytes.size()) return std::nullopt;
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
  return OggPage{ReadLE(bytes, at + 6, 8), static_cast<std::uint32_t>(ReadLE(bytes, at + 14, 4)),
                 at + kHeader + segments, body};
}

}  // namespace

Result<double> WavLengthSeconds(std::span<const std::uint8_t> bytes) {
  if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
    return Error{"", "not a RIFF/WAVE file"};
  }
  std::optional<std::uint64_t> byteRate;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint64_t size = ReadLE(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (HasTag(bytes, at, "fmt ")) {
      if (size < 16 || body + 16 > bytes.size()) break;
      byteRate = ReadLE(bytes, body + 8, 4);
    } else if (HasTag(bytes, at, "data")) {
      if (!byteRate) {
        return Error{"", "the data chunk comes before the format chunk"};
      }
      if (*byteRate == 0) {
        return Error{"", "the format chunk gives 0 bytes per second"};
      }
      // A writer that streamed the file may leave the size too large; the file's end bounds it.
      const std::uint64_t available = bytes.size() - body;
      const std::uint64_t data = size < available ? size : available;
      return static_cast<double>(data) / static_cast<double>(*byteRate);
    }
    at = body + static_cast<std::size_t>(size) + static_cast<std::size_t>(size & 1u);
  }
  return Error{"", byteRate ? "no data chunk" : "no readable format chunk"};
}

Result<double> OggLengthSeconds(std::span<const std::uint8_t> bytes) {
  const auto first = ReadOggPage(bytes, 0);
  if (!first) {
    return Error{"", "not an Ogg file"};
  }
  const std::size_t id = first->bodyStart;
  double rate = 0.0;
  std::uint64_t preSkip = 0;
  if (HasTag(bytes, id, "\x01vorbis") && id + 16 <= bytes.size()) {
    rate = static_cast<double>(ReadLE(bytes, id + 12, 4));
  } else if (HasTag(bytes, id, "OpusHead") && id + 12 <= bytes.size()) {
    rate = 48000.0;  // Opus granule positions always count 48 kHz samples
    preSkip = ReadLE(bytes, id + 10, 2);
  } else {
    return Error{"", "an Ogg stream that is neither Vorbis nor Opus"};
  }
  if (rate <= 0.0) {
    return Error{"", "a sample rate of 0"};
  }
  // The last page of the first stream carries the total sample count.
  for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
    if (auto page = ReadOggPage(bytes, at)) {
      if (page->serial == first->serial && page->granule != ~std::uint64_t{0}) {
        const std::uint64_t samples = page->granule > preSkip ? page->granule - preSkip : 0;
        return static_cast<double>(samples) / rate;
      }
    }
    if (at == 0) break;
  }
  return Error{"", "no Ogg page gives a sample position"};
}

Result<double> SoundFileLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string(), "cannot open the file"};
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  Result<double> length = HasTag(bytes, 0, "RIFF")   ? WavLengthSeconds(bytes)
                          : HasTag(bytes, 0, "OggS") ? OggLengthSeconds(bytes)
                                                     : Error{"", "neither a WAV nor an OGG file"};
  if (!length) return Error{file.string(), length.Error().what};
  return length;
}

}  // namespace eng
