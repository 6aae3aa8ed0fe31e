#include "tests/audio/sound_files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

namespace eng::test {
namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// One Ogg page holding one packet of fewer than 255 bytes. The checksum is left at 0: the length
// reader does not check it.
void PutOggPage(std::vector<std::uint8_t>& out, std::uint8_t flags, std::uint64_t granule,
                std::uint32_t sequence, const std::vector<std::uint8_t>& packet) {
  PutTag(out, "OggS");
  out.push_back(0);  // version
  out.push_back(flags);
  PutLE(out, granule, 8);
  PutLE(out, 0x5EED, 4);  // stream serial
  PutLE(out, sequence, 4);
  PutLE(out, 0, 4);  // checksum
  out.push_back(1);  // one segment
  out.push_back(static_cast<std::uint8_t>(packet.size()));
  out.insert(out.end(), packet.begin(), packet.end());
}

}  // namespace

std::vector<std::uint8_t> MakeWav(const WavShape& s) {
  const int blockAlign = s.channels * s.bitsPerSample / 8;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(s.frames * blockAlign);
  std::vector<std::uint8_t> chunks;
  PutTag(chunks, "fmt ");
  PutLE(chunks, 16, 4);
  PutLE(chunks, 1, 2);  // PCM
  PutLE(chunks, static_cast<std::uint64_t>(s.channels), 2);
  PutLE(chunks, static_cast<std::uint64_t>(s.sampleRate), 4);
  PutLE(chunks, static_cast<std::uint64_t>(s.sampleRate * blockAlign), 4);
  PutLE(chunks, static_cast<std::uint64_t>(blockAlign), 2);
  PutLE(chunks, static_cast<std::uint64_t>(s.bitsPerSample), 2);
  if (s.extraChunk) {
    PutTag(chunks, "LIST");
    PutLE(chunks, 5, 4);
    for (char c : std::string("INFOx")) chunks.push_back(static_cast<std::uint8_t>(c));
    chunks.push_back(0);  // the pad byte after an odd-sized chunk
  }
  PutTag(chunks, "data");
  PutLE(chunks, dataSize, 4);
  // Silence: 0 for signed 16-bit samples, 128 for unsigned 8-bit ones.
  chunks.insert(chunks.end(), dataSize, s.bitsPerSample == 8 ? 128 : 0);
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  PutLE(out, 4 + chunks.size(), 4);
  PutTag(out, "WAVE");
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

std::vector<std::uint8_t> MakeOggVorbisHeaders(int sampleRate, std::uint64_t samples) {
  std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  PutLE(id, 0, 4);  // version
  id.push_back(2);  // channels
  PutLE(id, static_cast<std::uint64_t>(sampleRate), 4);
  PutLE(id, 0, 4);       // bitrate maximum
  PutLE(id, 128000, 4);  // nominal
  PutLE(id, 0, 4);       // minimum
  id.push_back(0xB8);    // block sizes
  id.push_back(1);       // framing
  std::vector<std::uint8_t> out;
  PutOggPage(out, 0x02, 0, 0, id);                  // beginning of stream
  PutOggPage(out, 0x04, samples, 1, {0, 0, 0, 0});  // end of stream
  return out;
}

std::filesystem::path ScratchDir(const std::string& suite) {
  // ctest runs every test in a process of its own, side by side: each gets its own folders, gone
  // when it exits. The name is made unique by mkdtemp, not by the process id: every process of
  // the web build under node has the same one.
  struct Folders {
    std::map<std::string, std::filesystem::path> made;
    ~Folders() {
      std::error_code ec;
      for (const auto& [name, dir] : made) std::filesystem::remove_all(dir, ec);
    }
  };
  static Folders folders;
  const auto [kept, first] = folders.made.try_emplace(suite);
  if (first) {
    std::string name =
        (std::filesystem::temp_directory_path() / ("skyvolley-" + suite + "-XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::filesystem::filesystem_error("cannot make a scratch folder", name,
                                              std::error_code(errno, std::generic_category()));
    }
    kept->second = name;
  }
  std::filesystem::create_directories(kept->second);
  return kept->second;
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace eng::test
