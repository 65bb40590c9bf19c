// The settings panel of the pause menu played through the pointer, and the sound of a paused
// level, with the game's own sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AudioFixture.h"
#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/SettingsPanelAssembly.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/AudioSettingsPanel.h"
#include "game/combat/Player.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vars/Assets.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::AudioCategory;
using Engine::Vector2;
using Engine::Vector3;

// Corners 0 and 2 lie diagonally opposite, so their difference is the size: (100, 50) and (300,
// 90) give a rectangle 200 wide and 40 high. The result serves as a pointer position, so it holds
// for unrotated elements on a canvas whose world units are the pointer's units.
Engine::Rect ScreenRect(Engine::GameObject& go) {
  Vector3 corners[4];
  Engine::RectTransform::Of(go).GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The main level with the process's audio on the shipped sounds and a preference store of its own
// in a folder that outlives it, as the next start finds it.
class SettingsPanelTest : public ::testing::Test {
 protected:
  // Content is loaded once for the whole suite, as the tests only read it. The environment
  // variables are removed before any scene is built, so that values set in the shell do not reach
  // the game under test.
  static void SetUpTestSuite() {
    Engine::Debug::SetQuiet(true);
    unsetenv("PITFRAY_AMPLITUDE_KEY");
    unsetenv("PITFRAY_AMPLITUDE_SERVER");
    content = new Content(LoadContent(PITFRAY_SOURCE_DIR "/content"));
  }
  // The asset registry and the quiet flag belong to the whole process, so both are put back for
  // the suites that follow.
  static void TearDownTestSuite() {
    Engine::Assets::Instance().Clear();
    delete content;
    Engine::Debug::SetQuiet(false);
  }
  // The process id keeps test programs running side by side out of each other's folder: process
  // 4711 uses pitfray-settings-4711. The folder is emptied first because ids are reused and an
  // earlier run may have left one behind.
  SettingsPanelTest() {
    dir = fs::temp_directory_path() / ("pitfray-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  // Runs after a failed ASSERT too. The store has to be closed by Stop before its folder is
  // removed.
  ~SettingsPanelTest() override {
    Stop();
    fs::remove_all(dir);
  }

  // A start of the game: the store opened, the audio installed and the stored settings applied,
  // the level up.
  void Start() {
    // The order matters: Apply reads the stored settings and sets them on the installed audio, so
    // both must be there before it, and the level comes up last with the volumes already right.
    store = std::make_unique<Engine::PlayerPrefs::Scope>(
        std::make_shared<Engine::SqlitePreferenceStore>(dir.string()));
    // No sound device is opened; the mix is pulled frame by frame in Listen, so the tests run on
    // machines without sound.
    Engine::Audio::Install(
        std::make_unique<Engine::AudioSystem>(GameBank(), Engine::AudioOptions{.openDevice = false}));
    AudioSettings::Apply();
    tw = std::make_unique<TestWorld>();
    RegisterScenes(tw->world(), *content);
    (*tw)->LoadScene("Main");
    ASSERT_TRUE(tw->RunUntil([&] { return Find<Player>() != nullptr; }, 2.0));
  }
  // Takes things down in the reverse order of Start, so that the world's objects go while audio
  // and preferences still exist. The folder stays, which lets a second Start find what the first
  // one stored.
  void Stop() {
    tw.reset();
    Engine::Audio::Shutdown();
    store.reset();
  }

  template <class T>
  T* Find() {
    return (*tw)->FindFirstObjectByType<T>();
  }
  // Steps the game and keeps the mix of every frame, as a headless run renders it.
  std::vector<float> Listen(double seconds) {
    std::vector<float> mix;
    // The count is cut to whole frames: 1.5 seconds give 90, and 1.0 / 60 gives exactly one.
    // Anything shorter than a frame steps nothing.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      tw->Step();
      // Renders as much sound as the game has just stepped, keeping both clocks together.
      auto frame = Engine::Audio::RenderFrame(1.0 / 60.0);
      mix.insert(mix.end(), frame.begin(), frame.end());
    }
    return mix;
  }
  // The pointer is over the target before the button goes down. Press, move and release each take
  // a frame of their own, and they use Listen instead of a bare step so that the sound moves on
  // with the game.
  void Press(Vector2 p) {
    tw->PointerMove(p);
    tw->PointerDown(p);
    Listen(1.0 / 60);
  }
  void Move(Vector2 p) {
    tw->PointerMove(p);
    Listen(1.0 / 60);
  }
  void Release() {
    tw->PointerUp();
    Listen(1.0 / 60);
  }
  void Click(Engine::GameObject& go) {
    Press(ScreenRect(go).center());
    Release();
  }
  // Down and up get separate frames, so that two calls in a row count as two presses and not as
  // one held key.
  void Escape() {
    tw->KeyDown(Engine::KeyCode::Escape);
    Listen(1.0 / 60);
    tw->KeyUp(Engine::KeyCode::Escape);
    Listen(1.0 / 60);
  }
  // Grabs the slider by its handle and drags it to `fraction` of its track.
  void Drag(Engine::Slider& slider, float fraction) {
    const Engine::Rect track = ScreenRect(slider.gameObject());
    Press(ScreenRect(slider.handleRect->gameObject()).center());
    // Goes first to the point halfway between the target and the right end, then to the target. On
    // a track from 100 to 300 with fraction 0.25 that is 225, then 150. Both points lie 30 above
    // the track's centre, so the drag must keep following a pointer that has strayed off the
    // handle.
    Move({track.x + track.width * 0.5f * (1 + fraction), track.center().y + 30});
    Move({track.x + track.width * fraction, track.center().y + 30});
    Release();
  }
  // Call it with the game running, since Escape in a paused level leads out of the menu again. The
  // reference belongs to the current world and ends with Stop.
  AudioSettingsPanel& OpenSettings() {
    Escape();
    PauseMenu* pause = Find<PauseMenu>();
    EXPECT_TRUE(pause->isPaused());
    Click(pause->settingsButton->gameObject());
    EXPECT_TRUE(pause->isShowingSettings());
    return *Find<AudioSettingsPanel>();
  }

  static inline Content* content = nullptr;
  fs::path dir;
  std::unique_ptr<Engine::PlayerPrefs::Scope> store;
  std::unique_ptr<TestWorld> tw;
};

TEST_F(SettingsPanelTest, TheSlidersAndTheSoundSwitchChangeTheSoundAtOnceAndTheNextStartKeepsThem) {
  Start();
  AudioSettingsPanel& panel = OpenSettings();
  EXPECT_EQ(panel.musicSlider->value(), AudioSettings::DEFAULT_MUSIC_VOLUME);
  EXPECT_EQ(panel.effectsSlider->value(), AudioSettings::DEFAULT_EFFECTS_VOLUME);

  // The slider's values run from 0 to 100, so a quarter of the track is 25. The stored number is
  // that 25, while the audio gets the gain computed from it.
  Drag(*panel.musicSlider, 0.25f);
  EXPECT_EQ(panel.musicSlider->value(), 25);
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Music), AudioSettings::Gain(25));
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::MUSIC_VOLUME), 25);
  EXPECT_EQ(panel.musicValue->text, "25");
  // One slider and one stored value drive two categories: interface sounds follow the effects
  // volume.
  Drag(*panel.effectsSlider, 0.6f);
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Effects), AudioSettings::Gain(60));
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Interface), AudioSettings::Gain(60));
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::EFFECTS_VOLUME), 60);

  EXPECT_EQ(panel.muteLabel->text, "Sound: On");
  Click(panel.muteButton->gameObject());
  EXPECT_TRUE(Engine::Audio::muted());
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::AUDIO_MUTED), 1);
  EXPECT_EQ(panel.muteLabel->text, "Sound: Off");

  PauseMenu* pause = Find<PauseMenu>();
  Click(pause->settings->backButton->gameObject());
  EXPECT_FALSE(pause->isShowingSettings());
  EXPECT_TRUE(pause->isPaused()) << "back to the menu, still paused";
  // Plays a restart on the same folder. `panel` and `pause` die with the old world, and the audio
  // system is new as well, so the values checked next can only come from the store.
  Stop();

  Start();
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Music), AudioSettings::Gain(25));
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Effects), AudioSettings::Gain(60));
  EXPECT_TRUE(Engine::Audio::muted());
  AudioSettingsPanel& again = OpenSettings();
  EXPECT_EQ(again.musicSlider->value(), 25);
  EXPECT_EQ(again.effectsSlider->value(), 60);
  EXPECT_EQ(again.muteLabel->text, "Sound: Off");
  Click(again.muteButton->gameObject());
  EXPECT_FALSE(Engine::Audio::muted());
  Escape();
  EXPECT_FALSE(Find<PauseMenu>()->isShowingSettings()) << "Escape backs out of the settings first";
  EXPECT_TRUE(Find<PauseMenu>()->isPaused());
}

TEST_F(SettingsPanelTest, MusicAndEffectsHoldUnderThePauseMenuWhileItsClicksSound) {
  Start();
  EXPECT_GT(Rms(Listen(1.5)), 1e-3) << "the level's loop plays";
  Escape();
  Listen(0.5);  // the pause's own chime
  // Exactly zero, not merely quiet: held sounds must add nothing to the mix.
  EXPECT_EQ(Peak(Listen(1.0)), 0.0f) << "music and effects hold";
  Click(Find<PauseMenu>()->settingsButton->gameObject());
  // Click has already used up two frames, so these six hear the rest of the sound.
  EXPECT_GT(Peak(Listen(0.1)), 1e-3) << "the click is heard";
  // Lets the click ring out before silence is expected again.
  Listen(0.5);
  EXPECT_EQ(Peak(Listen(0.5)), 0.0f);
  // The first Escape leaves the settings, the second resumes the game.
  Escape();
  Escape();
  EXPECT_FALSE(Find<PauseMenu>()->isPaused());
  EXPECT_GT(Rms(Listen(0.5)), 1e-3) << "and go on with the game";
}

// Any screen can carry the panel: built on a bare canvas, one call opens it showing what is
// stored, its back button closes it and tells the opener, and the next opening shows it again.
TEST_F(SettingsPanelTest, ThePanelOnAnyCanvasOpensWithOneCallAndItsBackButtonClosesIt) {
  // Does without Start because no level is wanted here. The destructor's Stop still cleans up all
  // three parts.
  store = std::make_unique<Engine::PlayerPrefs::Scope>(
      std::make_shared<Engine::SqlitePreferenceStore>(dir.string()));
  Engine::Audio::Install(
      std::make_unique<Engine::AudioSystem>(GameBank(), Engine::AudioOptions{.openDevice = false}));
  // Stored before the panel is built, so that the first opening has something other than the
  // default to show.
  AudioSettings::SetMusicVolume(30);
  tw = std::make_unique<TestWorld>();
  // No scene is loaded, so the test supplies the event system and the canvas itself.
  tw->Create("EventSystem").AddComponent<Engine::EventSystem>();
  Engine::GameObject& canvas = tw->Create("MenuCanvas");
  canvas.AddComponent<Engine::Canvas>();
  const SettingsPanelParts parts = BuildSettingsPanel(canvas, content->settingsPanel, content->strings);
  ASSERT_NE(parts.panel, nullptr);
  int closed = 0;
  parts.panel->onClosed.AddListener([&] { ++closed; });
  Listen(0.1);
  EXPECT_FALSE(parts.panel->isOpen()) << "built hidden";

  parts.panel->Open();
  Listen(0.1);
  EXPECT_TRUE(parts.panel->isOpen());
  EXPECT_EQ(parts.audio->musicSlider->value(), 30);
  Drag(*parts.audio->musicSlider, 0.5f);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::MUSIC_VOLUME), 50);
  Click(parts.back->gameObject());
  EXPECT_FALSE(parts.panel->isOpen());
  EXPECT_EQ(closed, 1);

  AudioSettings::SetMusicVolume(70);  // changed elsewhere meanwhile
  // The slider was left at 50 by the drag, so 70 shows that Open reads the stored value afresh.
  parts.panel->Open();
  Listen(0.1);
  EXPECT_EQ(parts.audio->musicSlider->value(), 70) << "each opening shows what is stored";
  Click(parts.back->gameObject());
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace Pitfray::Testing
