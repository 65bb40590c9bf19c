#include "game/level/PitfrayLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "PersistenceTestSupport.h"
#include "TestWorld.h"
#include "framework/consent/GDPRPopup.h"
#include "framework/core/Core.h"
#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "game/analytics/GameAnalytics.h"
#include "game/level/InstallFramework.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/FillBarUI.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/ScreenFadeUI.h"
#include "platform/facebook/FB.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {
namespace {

using Korvelsoft::UserConsent::ConsentStatus;
using Korvelsoft::UserConsent::ConsentTypes;
using Korvelsoft::UserConsent::GDPRPopup;

constexpr const char* kReturningPlayer =
    R"({"playerGold":155,"levelIndex":3,"firstTimeUser":false,"totalLevelsPlayed":4})";
constexpr const char* kGdprAccepted = R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})";

// Writes down what the loading text read whenever the game initialised the SDK.
class RecordingFacebook : public Engine::FacebookSdk {
 public:
  // The text belongs to the boot scene, so the reference may be empty; "?" then marks a call made
  // with no text to read.
  void Init() override { progressAtInit.push_back(watched ? watched->text : "?"); }
  std::vector<std::string> progressAtInit;
  Engine::Ref<Engine::Text> watched;
};

// The boot scene as its assembly makes it, from the loader's point of view: the framework, the
// inactive dialog, the bar with its text, the fade, and the two scenes it may go on to.
class PitfrayLoaderTest : public testing::Test {
 public:
  PitfrayLoaderTest() {
    Engine::Debug::SetQuiet(true);
    Korvelsoft::Core::ClearOnInitialized();
    // Reads the project's own core.json, so the tests run with the settings in the content folder
    // rather than values made up here.
    settings = Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_DIR) + "/content/settings/core.json");
    consentCreator.settings = &consentSettings;
    platform = std::make_shared<AnalyticsTest::RecordingPlatform>();
    analyticsCreator.platforms.push_back(platform);
    Engine::FB::SetSdk(&facebook);
    // The maker runs for each overlay spawned, so the image has to be created and linked inside
    // it.
    fade.fadeUI = Engine::Template<ScreenFadeUI>::Make("Fade", [](Engine::GameObject& root) {
      auto& image = root.AddComponent<Engine::Image>();
      root.AddComponent<ScreenFadeUI>().overlay = &image;
    });
  }
  // Quits while the members are still alive, since the framework uses the settings, assets and
  // platforms among them. A test that already quit its own world leaves no Core, hence the check.
  // The SDK pointer is reset because it points at a member of this fixture.
  ~PitfrayLoaderTest() override {
    if (Korvelsoft::Core::Instance()) tw->NotifyApplicationQuit();
    Engine::FB::SetSdk(nullptr);
    Engine::Debug::SetQuiet(false);
  }

  // A section as an earlier run left it.
  void Store(const std::string& key, const std::string& text) {
    // A short-lived manager writes one section through the same path as the game. It goes to the
    // preference store in scope at the call, and sections under different keys add up, so a test
    // can store consent and then a player record.
    Korvelsoft::SaveGameManager manager(settings.secure, settings.autoSaveInterval);
    // The explicit SaveGame below is meant to be the one write this manager makes.
    manager.secure.saveOnQuit = false;
    PersistenceTest::Section section(key, text);
    manager.RegisterSaveGameHandler(section);
    manager.CreateOrLoadSaveData(true);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(manager.SaveGame());
  }

  // Registers the scenes and loads the boot; `configure` may change the loader before it wakes.
  void Boot(const std::function<void(PitfrayLoader&)>& configure = {}) {
    tw->RegisterScene("Tutorial", [](Engine::Scene&) {});
    tw->RegisterScene("Main", [](Engine::Scene&) {});
    // The builder runs again on each load of the scene, also after Boot has returned, so it holds
    // its own copy of `configure`. Each run points the fixture's references at the new objects.
    tw->RegisterScene("Boot", [this, configure](Engine::Scene& scene) {
      FrameworkInstallation framework =
          InstallFramework(scene, settings, assets, {&consentCreator, &analyticsCreator});
      saveGameSystem = &framework.saveGameSystem;
      game.levelsPlayed = &assets.Variable<int>(SaveGameSystem::TOTAL_LEVELS_PLAYED);
      game.totalCoins = &assets.Variable<int>(SaveGameSystem::PLAYER_GOLD);

      Engine::GameObject& dialog = scene.CreateObject("GDPRPopup");
      dialog.SetActive(false);
      auto& button = scene.CreateObject("Continue", &dialog.transform()).AddComponent<Engine::Button>();
      continueButton = &button;
      auto& dialogPopup = dialog.AddComponent<GDPRPopup>();
      popup = &dialogPopup;
      dialogPopup.continueButton = &button;
      dialogPopup.gdprConsent = &assets.Variable<bool>("GdprConsent");

      Engine::GameObject& bar = scene.CreateObject("LoadingBar");
      auto& fill = bar.AddComponent<Engine::Image>();
      fill.type = Engine::Image::Type::Filled;
      auto& barUI = bar.AddComponent<FillBarUI>();
      barUI.fillBarImage = &fill;
      fillImage = &fill;
      auto& text = scene.CreateObject("Progress").AddComponent<Engine::Text>();
      progress = &text;
      facebook.watched = &text;

      auto& l = scene.CreateObject("Loader").AddComponent<PitfrayLoader>();
      loader = &l;
      l.gdprPopup = &dialogPopup;
      l.saveGameSystem = saveGameSystem;
      l.analytics = &game;
      l.firstTimeUser = &assets.Variable<bool>(SaveGameSystem::FIRST_TIME_USER);
      l.loadingBar = &barUI;
      l.loadingProgressText = &text;
      l.screenFadeSystem = &fade;
      // Comes last so that a test can override anything wired above.
      if (configure) configure(l);
    });
    tw->LoadScene("Boot");
  }

  // Steps one frame and writes the text down when it changed.
  void Step() {
    // Sees only what the text holds at the end of a frame. When the loader passes several values
    // in one frame, the earlier ones are lost: 60% is set on the way to 80% and never gets into
    // `shown`. An empty text, or one that went with its scene, is skipped.
    tw.Step();
    const std::string now = progress ? progress->text : "";
    if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
  }
  // The default limit is 3600 frames, one minute of game time. The condition is checked once more
  // at the end, so success on the last frame still counts.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  bool DialogShown() const { return popup && popup->gameObject().activeInHierarchy(); }
  // Compares handler pointers, so it is true only when this boot's own save system was registered
  // with Core, not just when Core exists.
  bool SaveRegistered() const {
    Korvelsoft::Core* core = Korvelsoft::Core::Instance();
    if (!core) return false;
    for (const auto& [key, handler] : core->save.dataHandlers())
      if (handler == saveGameSystem) return true;
    return false;
  }
  // Needs a boot that has installed the consent service, as the result is dereferenced unchecked.
  Korvelsoft::UserConsent::UserConsentService& Consent() {
    return *Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>();
  }

  Korvelsoft::CoreSettings settings;
  // Must stand before `scope`, which is built from it.
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Engine::Assets assets;
  Korvelsoft::UserConsent::UserConsentSettings consentSettings;
  UserConsentServiceCreator consentCreator;
  AnalyticsTest::AnalyticsCreator analyticsCreator;
  std::shared_ptr<AnalyticsTest::RecordingPlatform> platform;
  RecordingFacebook facebook;
  Analytics::GameAnalytics game;
  ScreenFadeSystem fade;
  TestWorld tw;

  SaveGameSystem* saveGameSystem = nullptr;
  // The boot scene goes, the dialog before it.
  Engine::Ref<GDPRPopup> popup;
  Engine::Ref<Engine::Button> continueButton;
  Engine::Ref<Engine::Image> fillImage;
  Engine::Ref<Engine::Text> progress;
  Engine::Ref<PitfrayLoader> loader;
  std::vector<std::string> shown;
};

TEST_F(PitfrayLoaderTest, AFirstStartAsksAfterASecondAndHoldsAtTenPercentUntilContinue) {
  Boot();
  Step();
  EXPECT_EQ(progress->text, "10%");
  EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.1f);
  // Shown in the frame the second of game time is over, not before.
  ASSERT_TRUE(StepUntil([&] { return DialogShown(); }));
  // The routine starts in the first frame, at 1/60 s, and its one-second wait counts from there.
  EXPECT_NEAR(tw.time(), 1.0 + 1.0 / 60, 1e-6);

  // Ten more seconds without an answer must change nothing: the dialog has no time limit.
  tw.RunFor(10.0);
  EXPECT_EQ(progress->text, "10%");
  EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Undefined);
  EXPECT_TRUE(facebook.progressAtInit.empty());
  EXPECT_FALSE(SaveRegistered()) << "nothing starts before the answer";
  EXPECT_FALSE(game.IsInitialized());

  continueButton->Press();
  // The answer is recorded in the press itself, but the loader only moves on in the next frame.
  EXPECT_EQ(Consent().GdprAccepted(), ConsentStatus::Accepted);
  Step();
  EXPECT_EQ(progress->text, "50%");
  EXPECT_FALSE(DialogShown());
  Step();
  // The second frame after the press starts Facebook while the text still reads 50%, then
  // registers the save section and starts the analytics before the frame ends at 80%.
  EXPECT_EQ(facebook.progressAtInit, std::vector<std::string>{"50%"});
  EXPECT_EQ(progress->text, "80%");
  EXPECT_TRUE(SaveRegistered());
  EXPECT_TRUE(game.IsInitialized());
  // A new player goes on into the tutorial.
  ASSERT_TRUE(StepUntil([&] { return tw->activeScene().name() != "Boot"; }));
  // No record was stored, so the first-time flag keeps its initial true.
  EXPECT_EQ(tw->activeScene().name(), "Tutorial");
  EXPECT_EQ(shown, (std::vector<std::string>{"10%", "50%", "80%", "100%"}));
}

// The mend of the start-up order: the save section is loaded before the analytics start, so
// their user properties carry the saved numbers, not the zeros of unloaded variables.
TEST_F(PitfrayLoaderTest, WithConsentStoredTheStepsRunInOrderAndTheFadeStartsAfterFourSeconds) {
  Store(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY, kGdprAccepted);
  Store(SaveGameSystem::SAVE_KEY, kReturningPlayer);
  Boot();
  std::vector<std::string> atSaveLoad;
  // Fires while the save section is being loaded, inside a frame, which is how it catches the 60%
  // that stepping from outside cannot see.
  Engine::Subscription watch = assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).AddListener([&] {
    atSaveLoad.push_back(progress->text);
  });
  bool dialogEverShown = false;
  int fadeFrame = -1, sceneFrame = -1;
  Engine::Ref<ScreenFadeUI> overlay;
  // 400 frames are enough for the waits, the covering fade that ends at frame 261 and the
  // uncovering after it.
  for (int frame = 1; frame <= 400; ++frame) {
    Step();
    dialogEverShown = dialogEverShown || DialogShown();
    // The assignment inside the condition keeps the overlay once found, so the last check can tell
    // whether it has destroyed itself.
    if (fadeFrame < 0 && (overlay = tw->FindFirstObjectByType<ScreenFadeUI>())) fadeFrame = frame;
    if (sceneFrame < 0 && tw->activeScene().name() != "Boot") sceneFrame = frame;
  }
  EXPECT_FALSE(dialogEverShown);
  EXPECT_EQ(shown, (std::vector<std::string>{"10%", "50%", "80%", "100%"}));
  EXPECT_EQ(facebook.progressAtInit, std::vector<std::string>{"50%"});
  EXPECT_EQ(atSaveLoad, std::vector<std::string>{"60%"});
  std::vector<std::string> properties;
  for (const std::string& call : platform->calls)
    if (call.rfind("SetProperty", 0) == 0) properties.push_back(call);
  ASSERT_EQ(properties.size(), 2u);
  // The order matters here: lastValue holds a single value, and it is the gold only because
  // Currency_Soft was the last property set. 155 is the stored gold; 0 would mean the analytics
  // started before the load.
  EXPECT_EQ(properties.back(), "SetProperty Currency_Soft");
  EXPECT_EQ(std::get<int32_t>(platform->lastValue), 155);

  // Frame 1 starts the routine; 1 s, one frame, 2 s and 1 s later (frame 242) the fade begins,
  // and 0.3 s on, with the screen covered, the saved player's scene comes.
  EXPECT_EQ(fadeFrame, 242);
  // The 0.3 s cover takes 18 frames, and the new scene is active one frame later.
  EXPECT_EQ(sceneFrame, fadeFrame + 19);
  EXPECT_EQ(tw->activeScene().name(), "Main");
  EXPECT_FALSE(overlay) << "the overlay uncovered the new scene and went";
}

TEST_F(PitfrayLoaderTest, TheOverlaySurvivesTheSceneChangeAndUncoversTheNextScene) {
  Store(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY, kGdprAccepted);
  Boot();
  ASSERT_TRUE(StepUntil([&] { return tw->activeScene().name() == "Tutorial"; }));
  // Searched for only after the change of scene, so finding it at all proves the overlay outlived
  // the boot scene.
  Engine::Ref<ScreenFadeUI> overlay(tw->FindFirstObjectByType<ScreenFadeUI>());
  ASSERT_TRUE(overlay);
  EXPECT_GT(overlay->overlay->color.a, 0.85f) << "the new scene comes up under a covered screen";
  tw.RunFor(0.15);
  ASSERT_TRUE(overlay);
  EXPECT_LT(overlay->overlay->color.a, 0.9f);
  // Makes 0.35 s since the new scene came up, by when the overlay must have removed itself.
  tw.RunFor(0.2);
  EXPECT_FALSE(overlay);
}

// Covers no record at all, a record with the flag false and a record with the flag still true; the
// first and last must both lead to the tutorial.
TEST_F(PitfrayLoaderTest, TheFirstTimeFlagReadAtTheEndChoosesTheScene) {
  struct Case {
    const char* saved;
    const char* scene;
  };
  for (const Case& c :
       {Case{nullptr, "Tutorial"}, Case{kReturningPlayer, "Main"},
        Case{R"({"playerGold":0,"levelIndex":0,"firstTimeUser":true,"totalLevelsPlayed":0})", "Tutorial"}}) {
    SCOPED_TRACE(c.scene);
    // Hides the fixture's store for this case, so Store writes here and no record leaks from one
    // case into the next.
    Engine::PlayerPrefs::Scope fresh(std::make_shared<Engine::MemoryPreferenceStore>());
    // Declared before the world, so the variables outlive the scenes that use them.
    Engine::Assets registry;
    TestWorld world;
    Store(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY, kGdprAccepted);
    if (c.saved) Store(SaveGameSystem::SAVE_KEY, c.saved);
    world->RegisterScene("Tutorial", [](Engine::Scene&) {});
    world->RegisterScene("Main", [](Engine::Scene&) {});
    world->RegisterScene("Boot", [&](Engine::Scene& scene) {
      // No analytics, dialog, bar or fade this time: the loader is left without them and must
      // still reach the scene.
      FrameworkInstallation framework = InstallFramework(scene, settings, registry, {&consentCreator});
      auto& l = scene.CreateObject("Loader").AddComponent<PitfrayLoader>();
      l.saveGameSystem = &framework.saveGameSystem;
      l.firstTimeUser = &registry.Variable<bool>(SaveGameSystem::FIRST_TIME_USER);
    });
    world->LoadScene("Boot");
    // The waits add up to just over four seconds (1 + 2 + 1 and a few frames). With no fade system
    // the scene follows directly, so 4.2 s is enough.
    world.RunFor(4.2);
    EXPECT_EQ(world->activeScene().name(), c.scene);
    // Takes Core down; otherwise the next case would count as a second boot in the same process.
    world->NotifyApplicationQuit();
  }
}

// Loading the boot scene again in one run used to reload every section over the progress made.
TEST_F(PitfrayLoaderTest, TheBootRunsOncePerProcess) {
  Store(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY, kGdprAccepted);
  Store(SaveGameSystem::SAVE_KEY, kReturningPlayer);
  Boot();
  ASSERT_TRUE(StepUntil([&] { return tw->activeScene().name() == "Main"; }));
  // A value found only in memory: if the second boot loaded the section again, it would fall back
  // to the stored 155.
  assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).SetValue(999);
  const size_t calls = platform->calls.size();
  const size_t inits = facebook.progressAtInit.size();

  tw->LoadScene("Boot");
  Step();
  EXPECT_EQ(tw->activeScene().name(), "Boot");
  // Sixty frames are one second, less than the four seconds of waits in a first boot, so this also
  // proves that the waits are skipped.
  ASSERT_TRUE(StepUntil([&] { return tw->activeScene().name() == "Main"; }, 60));
  EXPECT_EQ(assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).Value(), 999);
  EXPECT_EQ(facebook.progressAtInit.size(), inits);
  EXPECT_EQ(platform->calls.size(), calls);
}

// What `--scene` starts with: the boot's start-up in the first frame, no bar, no dialog, no waits.
void NamedStart(PitfrayLoaderTest& t, bool consented) {
  if (consented) t.Store(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY, kGdprAccepted);
  t.Store(SaveGameSystem::SAVE_KEY, kReturningPlayer);
  t.Boot([](PitfrayLoader& l) { l.startScene = "Tutorial"; });
  t.Step();
  EXPECT_TRUE(t.SaveRegistered());
  EXPECT_EQ(t.assets.Variable<int>(SaveGameSystem::PLAYER_GOLD).Value(), 155);
  EXPECT_EQ(t.facebook.progressAtInit.size(), consented ? 1u : 0u);
  EXPECT_EQ(t.game.IsInitialized(), consented);
  EXPECT_EQ(t.progress->text, "") << "no loading bar";
  EXPECT_FALSE(t.DialogShown());
  t.Step();
  // The scene asked for, whatever the first-time flag says.
  EXPECT_EQ(t.tw->activeScene().name(), "Tutorial");
}

TEST_F(PitfrayLoaderTest, ANamedStartWithConsentStartsTheAnalytics) {
  NamedStart(*this, true);
}

TEST_F(PitfrayLoaderTest, ANamedStartWithoutConsentStartsNoAnalytics) {
  NamedStart(*this, false);
}

TEST_F(PitfrayLoaderTest, TheProgressReadsAsAWholePercentAndFillsTheBar) {
  Boot();
  // Lets the loader wake and start before its progress method is called directly.
  Step();
  struct Case {
    float progress;
    const char* text;
  };
  // The text is rounded, the bar is not: 0.125 reads 12.5 and shows as "13%" while the bar is
  // filled to exactly 0.125, and 0.004 shows as "0%".
  for (const Case& c : {Case{0.1f, "10%"}, Case{0.5f, "50%"}, Case{0.6f, "60%"}, Case{1.0f, "100%"},
                        Case{0.0f, "0%"}, Case{0.125f, "13%"}, Case{0.004f, "0%"}}) {
    loader->UpdateLoadingProgress(c.progress);
    EXPECT_EQ(progress->text, c.text);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), c.progress);
  }
}

// Every run saves when it quits: a first run leaves the new player's record, the next loads it.
TEST_F(PitfrayLoaderTest, AFirstRunSavesTheNewPlayerAndTheNextLoadsIt) {
  // Plays one whole run of the game with its own registry and world. Only the fixture's preference
  // store lasts from one run to the next, so whatever a later run finds must have been saved.
  auto run = [this](const std::function<void(Engine::Assets&)>& play) {
    Engine::Assets registry;
    TestWorld world;
    world->RegisterScene("Main", [](Engine::Scene&) {});
    world->RegisterScene("Boot", [&](Engine::Scene& scene) {
      FrameworkInstallation framework = InstallFramework(scene, settings, registry);
      auto& l = scene.CreateObject("Loader").AddComponent<PitfrayLoader>();
      l.saveGameSystem = &framework.saveGameSystem;
      l.startScene = "Main";
    });
    world->LoadScene("Boot");
    // One step for the start-up and one for the scene change. `play` comes after them so that
    // loading cannot overwrite what it sets.
    world.Step(2);
    if (play) play(registry);
    world.RunFor(0.5);
    world->NotifyApplicationQuit();
    EXPECT_EQ(Korvelsoft::Core::Instance(), nullptr);
  };
  auto stored = [this] {
    // A fresh reader each time sees what is in the store now, and with saveOnQuit off it writes
    // nothing back. The result is empty when the key is absent.
    Korvelsoft::SecureStorage reader(settings.secure);
    reader.saveOnQuit = false;
    reader.Initialize();
    return reader.GetObject<Korvelsoft::SaveDataWrapper>(SaveGameSystem::SAVE_KEY, std::nullopt);
  };
  run({});
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->data, R"({"playerGold":0,"levelIndex":0,"firstTimeUser":true,"totalLevelsPlayed":0})");
  // Sets the variables without asking for a save, leaving that to the run itself.
  run([](Engine::Assets& registry) {
    registry.Variable<int>(SaveGameSystem::PLAYER_GOLD).SetValue(155);
    registry.Variable<bool>(SaveGameSystem::FIRST_TIME_USER).SetValue(false);
  });
  run([](Engine::Assets& registry) {
    EXPECT_EQ(registry.Variable<int>(SaveGameSystem::PLAYER_GOLD).Value(), 155);
    EXPECT_FALSE(registry.Variable<bool>(SaveGameSystem::FIRST_TIME_USER).Value());
  });
}

}  // namespace
}  // namespace Pitfray::Testing
