// Playing sounds: counted by clip name with or without a device, muting, and sources.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/content/file_parse_context.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "tests/audio/sound_files.h"

namespace eng::test {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path dir = ScratchDir("audio-system");
    ClearSoundCache();
    WriteFile(dir / "shot.wav", MakeWav({}));
    WriteFile(dir / "hit.wav", MakeWav({22050, 2, 16, 2205, false}));
    const Result<SoundRef> shotFile = LoadSound(dir / "shot.wav");
    const Result<SoundRef> hitFile = LoadSound(dir / "hit.wav");
    ASSERT_TRUE(shotFile) << shotFile.Error().Message();
    ASSERT_TRUE(hitFile) << hitFile.Error().Message();
    shot = *shotFile;
    hit = *hitFile;
  }

  // An awake object with an AudioSource for the clip.
  AudioSource& Source(Engine& engine, const SoundRef& clip) {
    SceneObject& object = engine.GetScene().CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(clip);
    SceneObject* batch[] = {&object};
    engine.GetScene().Awaken(batch);
    return source;
  }

  SoundRef shot;
  SoundRef hit;
};

TEST_F(AudioTest, HeadlessMixerPlaysAndCountsByClipName) {
  AudioSystem audio({.headless = true, .silentDevice = true});
  EXPECT_TRUE(audio.DeviceOpen());  // the dummy driver is a real, silent device
  audio.Play(shot);
  audio.Play(shot, 0.5f);
  audio.SetMuted(true);  // muted sounds are still counted
  EXPECT_TRUE(audio.Muted());
  audio.Play(hit);
  audio.Play(nullptr);
  EXPECT_EQ(audio.PlayCount("shot"), 2);
  EXPECT_EQ(audio.PlayCount("hit"), 1);
  EXPECT_EQ(audio.PlayCount("crash"), 0);
  EXPECT_EQ(audio.TotalPlays(), 3);
  audio.ResetCounts();
  EXPECT_EQ(audio.TotalPlays(), 0);
}

TEST_F(AudioTest, ADeferredDeviceOpensWhenAskedAndCountsPlaysBefore) {
  AudioSystem audio({.headless = true, .silentDevice = true, .deferDevice = true});
  EXPECT_FALSE(audio.DeviceOpen());
  audio.Play(shot);  // before the device: counted, not heard
  audio.OpenDevice();
  EXPECT_TRUE(audio.DeviceOpen());
  audio.OpenDevice();  // once only
  audio.Play(shot);
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_EQ(audio.PlayCount("shot"), 2);

  AudioSystem headless({.headless = true, .deferDevice = true});
  headless.OpenDevice();  // nothing to open without a device wanted
  EXPECT_FALSE(headless.DeviceOpen());
}

TEST_F(AudioTest, HeadlessOpensNoDeviceButCountsEveryPlay) {
  AudioSystem audio({.headless = true});
  EXPECT_FALSE(audio.DeviceOpen());
  audio.Play(shot);
  audio.SetMuted(true);
  audio.Play(hit);
  EXPECT_EQ(audio.PlayCount("shot"), 1);
  EXPECT_EQ(audio.PlayCount("hit"), 1);
  EXPECT_EQ(audio.TotalPlays(), 2);
}

#ifndef __EMSCRIPTEN__
// Whether SDL_mixer is mapped into this process.
bool MixerLoaded() {
  return dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

const bool kMixerLoadedAtStart = MixerLoaded();  // before any test ran

TEST_F(AudioTest, OnlyAnOpenedDeviceLoadsTheMixerLibrary) {
  EXPECT_FALSE(kMixerLoadedAtStart);  // not linked: it and its codec libraries cost a start-up
  // ctest runs each test in a process of its own; the whole suite in one may have loaded it.
  if (!MixerLoaded()) {
    AudioSystem audio({.headless = true});
    audio.Play(shot);
    audio.SetMuted(true);
    EXPECT_FALSE(MixerLoaded());
  }
  AudioSystem heard({.headless = true, .silentDevice = true});
  ASSERT_TRUE(heard.DeviceOpen());
  EXPECT_TRUE(MixerLoaded());
}
#endif

TEST_F(AudioTest, SourcesPlayThroughTheServiceOrOnlyCountWithoutOne) {
  {
    Engine engine;  // no AudioSystem: a logic test
    AudioSource& source = Source(engine, shot);
    source.Play();
    source.Play();
    EXPECT_EQ(source.PlayCount(), 2);
    AudioSource& silent = Source(engine, nullptr);
    silent.Play();
    EXPECT_EQ(silent.PlayCount(), 0);
  }
  AudioSystem audio({.headless = true});
  Engine engine;
  engine.SetService<AudioSystem>(&audio);
  AudioSource& source = Source(engine, hit);
  source.SetVolume(0.3f);
  source.Play();
  EXPECT_EQ(source.PlayCount(), 1);
  EXPECT_EQ(audio.PlayCount("hit"), 1);
}

TEST_F(AudioTest, PlayOnStartPlaysBeforeTheFirstFrame) {
  AudioSystem audio({.headless = true});
  Engine engine;
  engine.SetService<AudioSystem>(&audio);
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const ComponentType* type = registry.Find("AudioSource");
  ASSERT_NE(type, nullptr);
  SceneObject& object = engine.GetScene().CreateObject("Jingle");
  auto& source = static_cast<AudioSource&>(object.AddComponent(type->create()));
  source.SetClip(shot);
  // "playOnStart": true, as a content file sets it.
  struct NoBuild : BuildContext {
    SceneObject* FindObject(std::string_view) const override { return nullptr; }
    void Error(std::string_view) const override {}
  };
  std::vector<eng::Error> errors;
  const std::filesystem::path root = ".";
  FileParseContext ctx("boot.json", root, errors, nullptr);
  auto setter = type->FindField("playOnStart")->parse(Json(true), ctx);
  ASSERT_TRUE(setter.has_value());
  (*setter)(source, NoBuild{});
  SceneObject* batch[] = {&object};
  engine.GetScene().Awaken(batch);
  EXPECT_EQ(audio.TotalPlays(), 0);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(audio.PlayCount("shot"), 1);
}

}  // namespace
}  // namespace eng::test
