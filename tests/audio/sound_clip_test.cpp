// Sound clips: their length read from the file with no audio device, and faults in content.
#include "engine/audio/sound_clip.h"

#include <gtest/gtest.h>

#include "engine/audio/internal/sound_length.h"
#include "engine/content/file_parse_context.h"
#include "tests/audio/sound_files.h"

namespace eng::test {
namespace {

TEST(SoundClipTest, WavLengthComesFromTheHeader) {
  struct Case {
    const char* name;
    WavShape shape;
    double seconds;
  };
  const Case cases[] = {
      {"mono16", {44100, 1, 16, 22050, false}, 0.5},
      {"stereo8", {22050, 2, 8, 11025, false}, 0.5},
      {"stereo16", {48000, 2, 16, 4800, false}, 0.1},
      {"listchunk", {44100, 1, 16, 441, true}, 0.01},
  };
  const std::filesystem::path dir = ScratchDir("sound-clip");
  ClearSoundCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / (std::string(c.name) + ".wav");
    WriteFile(file, MakeWav(c.shape));
    const Result<SoundRef> loaded = LoadSound(file);
    ASSERT_TRUE(loaded) << loaded.Error().Message();
    const SoundRef& clip = *loaded;
    EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1e-9);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_EQ(*LoadSound(file), clip);  // read once, then shared
  }
}

TEST(SoundClipTest, OggLengthComesFromTheLastGranulePosition) {
  const std::vector<std::uint8_t> ogg = MakeOggVorbisHeaders(22050, 33075);
  const Result<double> seconds = OggLengthSeconds(ogg);
  ASSERT_TRUE(seconds) << seconds.Error().Message();
  EXPECT_NEAR(*seconds, 1.5, 1e-9);
}

TEST(SoundClipTest, ContentNamingABadSoundIsReportedAtTheSetting) {
  const std::filesystem::path root = ScratchDir("sound-content");
  std::vector<std::uint8_t> truncated = MakeWav({});
  truncated.resize(30);  // the format chunk is cut off
  WriteFile(root / "sounds/cut.wav", truncated);
  WriteFile(root / "sounds/notes.wav", {'h', 'e', 'l', 'l', 'o'});
  WriteFile(root / "sounds/good.wav", MakeWav({}));
  ClearSoundCache();

  struct Case {
    Json value;
    const char* error;  // nullptr: it reads
  };
  const Case cases[] = {
      {"sounds/good.wav", nullptr},
      {nullptr, nullptr},
      {"sounds/missing.wav", "cannot use sound \"sounds/missing.wav\": "},
      {"sounds/cut.wav", "cannot use sound \"sounds/cut.wav\": "},
      {"sounds/notes.wav", "cannot use sound \"sounds/notes.wav\": "},
      {3, "expected a sound path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    std::vector<eng::Error> errors;
    FileParseContext ctx("game.json", root, errors, nullptr);
    std::optional<Setter<SoundRef>> setter;
    ctx.Nested("clip", [&] { setter = FieldCodec<SoundRef>::Parse(c.value, ctx); });
    EXPECT_EQ(setter.has_value(), c.error == nullptr);
    if (c.error == nullptr) {
      EXPECT_TRUE(errors.empty());
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].where, "game.json: /clip");
    EXPECT_EQ(errors[0].Message().rfind(std::string("game.json: /clip: ") + c.error, 0), 0u)
        << errors[0].Message();
  }
}

}  // namespace
}  // namespace eng::test
