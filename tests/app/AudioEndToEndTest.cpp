// A level as the bot plays it headless, heard through the mix it records: the executable's
// --record-audio file, and the same game in-process, where the frames the barrels blew are known.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameCommand.h"
#include "app/autoplay/Autoplay.h"
#include "app/content/Content.h"
#include "app/scenes/Scenes.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/SoundNames.h"
#include "game/traps/ExplodingBarrel.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SoundBank.h"
#include "platform/codec/Json.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vars/Assets.h"

namespace {

namespace fs = std::filesystem;
using Pitfray::SoundNames;

constexpr int kSamplesPerFrame = 48000 / 60;

// A 16-bit PCM WAV file as the recorder writes it.
struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<float> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return wav;
  wav.format = static_cast<int>(Le(&bytes[20], 2));
  wav.channels = static_cast<int>(Le(&bytes[22], 2));
  wav.rate = static_cast<int>(Le(&bytes[24], 4));
  wav.bits = static_cast<int>(Le(&bytes[34], 2));
  const size_t dataBytes = std::min<size_t>(Le(&bytes[40], 4), bytes.size() - 44);
  for (size_t i = 0; i + 1 < dataBytes; i += 2)
    wav.samples.push_back(static_cast<float>(static_cast<int16_t>(Le(&bytes[44 + i], 2))) / 32768.0f);
  return wav;
}

double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The mix folded to mono and kept below 150 Hz (two-pole Butterworth): the band of a blast's
// boom and rumble, where clicks, coins and whooshes have little.
std::vector<float> LowBand(const Wav& wav) {
  const double w = std::tan(3.141592653589793 * 150.0 / wav.rate);
  const double k = 1.0 / (1.0 + std::sqrt(2.0) * w + w * w);
  const double b0 = w * w * k, b1 = 2 * b0, b2 = b0;
  const double a1 = 2 * (w * w - 1) * k, a2 = (1 - std::sqrt(2.0) * w + w * w) * k;
  std::vector<float> out(wav.frames());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t f = 0; f < out.size(); ++f) {
    const double x = 0.5 * (wav.samples[2 * f] + wav.samples[2 * f + 1]);
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    out[f] = static_cast<float>(y);
  }
  return out;
}

std::string TempPath(const std::string& name) {
  return (fs::temp_directory_path() / ("pitfray-audio-e2e-" + std::to_string(::getpid()) + "-" + name)).string();
}

// The executable's recording of the first main level: the mix of every frame it played, heard and
// never clipped.
TEST(AutoplayEndToEnd, TheRecordedMixOfALevelLastsAsLongAsTheGameAndIsHeardUnclipped) {
  const std::string save = TempPath("save"), wavPath = TempPath("level.wav");
  fs::remove_all(save);
  const std::string command = std::string(Pitfray::Testing::kWithoutAnalyticsEnvironment) + "'" + PITFRAY_EXE +
                              "' --headless --autoplay --seed 1 --scene Main --save-dir '" + save + "' --record-audio '" +
                              wavPath + "' --report - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  fs::remove_all(save);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  const Engine::JsonValue report = Engine::Json::TryParse(out).value_or(Engine::JsonValue());
  ASSERT_TRUE(report.IsObject()) << out;
  const Wav wav = ReadWav(wavPath);
  fs::remove(wavPath);
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, 48000);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.frames(), static_cast<size_t>(report.Find("frames")->GetInt64()) * kSamplesPerFrame)
      << "a headless frame is 800 samples, so the file lasts as long as the game";
  EXPECT_GT(20 * std::log10(Rms(wav.samples)), -35.0) << "a level is heard";
  float peak = 0;
  for (float s : wav.samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 0.9f) << "the limiter holds the mix under -1 dBFS";
}

// Notes the game frame of every barrel that blew up.
class BlastWatch : public Engine::WorldModule {
 public:
  explicit BlastWatch(Engine::World& world) : _world(world) {}
  void OnObjectDestroyed(Engine::GameObject& object) override {
    // Its components are already marked destroyed: looked at directly.
    for (const auto& component : object.components())
      if (auto* barrel = dynamic_cast<Pitfray::ExplodingBarrel*>(component.get()); barrel && barrel->Exploded())
        frames.push_back(_world.clock().frameCount);
  }
  std::vector<int64_t> frames;

 private:
  Engine::World& _world;
};

// The first main level played by the bot in-process as `--scene Main` plays it headless, its mix
// recorded, the music turned down to nothing in the preferences: every barrel the game blew up
// booms in the recording where it blew, every sound the level names exists, and the sounds of
// its actions are all heard.
TEST(AutoplayEndToEnd, ALevelsRecordingBoomsWhereTheBarrelsBlewAndHearsEveryAction) {
  Engine::Debug::SetQuiet(true);
  Engine::Debug::Capture log;
  unsetenv("PITFRAY_AMPLITUDE_KEY");
  unsetenv("PITFRAY_AMPLITUDE_SERVER");
  const std::string save = TempPath("inprocess"), wavPath = TempPath("inprocess.wav");
  fs::remove_all(save);
  fs::create_directories(save);
  Engine::Application::SetPersistentDataPath(save);
  auto prefs = std::make_shared<Engine::MemoryPreferenceStore>();
  prefs->SetInt(Pitfray::AudioSettings::MUSIC_VOLUME, 0);
  Engine::PlayerPrefs::Scope store(prefs);

  const Pitfray::Content content = Pitfray::LoadContent(PITFRAY_SOURCE_DIR "/content");
  Engine::Audio::Install(std::make_unique<Engine::AudioSystem>(
      Engine::SoundBank::Load(content.dir + "/sounds.json", "content/sounds.json"),
      Engine::AudioOptions{.openDevice = false}));
  std::string error;
  ASSERT_TRUE(Engine::Audio::system()->StartRecording(wavPath, error)) << error;
  Pitfray::AudioSettings::Apply();

  std::vector<int64_t> blasts;
  int64_t frames = 0;
  std::vector<std::pair<const char*, uint32_t>> heard;
  {
    Engine::World world(Engine::WorldOptions{true, 1});
    Pitfray::Autoplay bot(world, 1);
    world.SetInputSource(&bot);
    world.GetModule<Engine::AudioModule>();
    BlastWatch& watch = world.GetModule<BlastWatch>();
    Engine::Application::SetPlaying(true);
    Pitfray::SceneOptions options;
    options.startScene = "Main";
    world.LoadScene(Pitfray::RegisterScenes(world, content, options));
    for (int i = 0; i < 60 * 600 && !bot.finished(); ++i) world.Step();
    EXPECT_TRUE(bot.finished()) << "the level was played to its result";
    world.NotifyApplicationQuit();
    Engine::Application::SetPlaying(false);
    blasts = watch.frames;
    frames = world.clock().frameCount;
    for (const char* name : {SoundNames::THROW, SoundNames::WEAPON_RETURN, SoundNames::WEAPON_CATCH,
                             SoundNames::ENEMY_HIT, SoundNames::COIN_DROP, SoundNames::COIN_PICKUP,
                             SoundNames::BUILD_POINT_ENTER, SoundNames::CARD_PICK, SoundNames::TRAP_BUILT,
                             SoundNames::ROUND_START, SoundNames::ROUND_END, SoundNames::VICTORY,
                             SoundNames::VICTORY_STING, SoundNames::BUTTON_CLICK, SoundNames::LEVEL_THEME,
                             SoundNames::MENU_THEME, "enemy_death_grunt"})
      heard.emplace_back(name, Engine::Audio::system()->timesPlayed(name));
  }
  ASSERT_TRUE(Engine::Audio::system()->StopRecording());
  Engine::Audio::Shutdown();
  Engine::Assets::Instance().Clear();
  Engine::Debug::SetQuiet(false);
  fs::remove_all(save);

  for (const auto& [name, times] : heard) EXPECT_GT(times, 0u) << name << " was never played";
  for (const std::string& line : log.written())
    EXPECT_EQ(line.find("no sound named"), std::string::npos) << line;

  const Wav wav = ReadWav(wavPath);
  fs::remove(wavPath);
  ASSERT_EQ(wav.frames(), static_cast<size_t>(frames) * kSamplesPerFrame);
  ASSERT_FALSE(blasts.empty()) << "the bot builds barrels on the first level";
  const std::vector<float> low = LowBand(wav);
  // The band's typical level over the level, in windows as long as the one after a blast.
  const size_t window = 48000 * 4 / 10;
  std::vector<double> levels;
  for (size_t at = 0; at + window <= low.size(); at += window) levels.push_back(Rms(low, at, at + window));
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  const double typical = levels[levels.size() / 2];
  for (int64_t frame : blasts) {
    // Frame n (from 1) mixed the samples from (n - 1) * 800 on.
    const size_t at = static_cast<size_t>(frame - 1) * kSamplesPerFrame;
    const double boom = Rms(low, at, at + window);
    EXPECT_GT(boom, 3 * typical) << "no boom at the blast of frame " << frame << " (" << boom << " against "
                                 << typical << ")";
    EXPECT_GT(20 * std::log10(boom), -30.0) << "frame " << frame;
  }
}

}  // namespace
