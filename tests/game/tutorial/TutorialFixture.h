/*
 * Adds the tutorial side to the rigged trap level: a HUD, running analytics, and helpers that
 * create tutorials and read back what they show. SetUp rigs three points, starts the framework and
 * builds the HUD; a test then gets a tutorial from one of the Add helpers, fills in what is left
 * and calls SetUpTutorial itself. What a tutorial sends goes through GameAnalytics to
 * TutorialEventsPlatform, where Sent reads it. The gate, the build event and the wave events are
 * those of the base fixture, so tutorial and build flow act on the same state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../traps/TrapsFixture.h"
#include "AnalyticsTestSupport.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/consent/UserConsentService.h"
#include "framework/consent/UserConsentServiceCreator.h"
#include "framework/core/Core.h"
#include "game/analytics/GameAnalytics.h"
#include "game/level/GameOverSystem.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/BuildTrapTutorial.h"
#include "game/tutorial/EndTutorial.h"
#include "game/tutorial/ReplaceTrapTutorial.h"
#include "game/tutorial/TutorialHUD_UI.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {

using Texts = std::vector<BaseTutorial::TextData>;

// `count` texts named "T0", "T1", ..., each staying `delay` seconds; those listed are skippable.
inline Texts MakeTexts(int count, float delay, std::vector<int> skippable = {}) {
  Texts texts;
  for (int i = 0; i < count; ++i) {
    BaseTutorial::TextData t;
    t.flavorText = "T" + std::to_string(i);
    t.delay = delay;
    // MakeTexts(7, 2.0f, {1}) marks T1 alone; an index outside 0 to count - 1 matches nothing and
    // is ignored.
    for (int s : skippable) t.skippable = t.skippable || s == i;
    texts.push_back(t);
  }
  return texts;
}

// A back-end that also notes each tutorial event with its one property's name, whose value is 1.
class TutorialEventsPlatform : public AnalyticsTest::RecordingPlatform {
 public:
  void SendEvent(const std::string& event, const Korvelsoft::Analytics::AnalyticsData* data) override {
    RecordingPlatform::SendEvent(event, data);
    // rfind with start 0 can match only at the front, so just names that begin with "Tutorial" get
    // past this line. The base class has been given the event either way.
    if (event.rfind("Tutorial", 0) != 0) return;
    std::string line = event;
    // Null data leaves the bare event name. A value other than the int32 1 adds "=?", so a
    // comparison with the plain text fails.
    if (data)
      for (const auto& [name, value] : *data)
        line += " " + name + (std::get_if<int32_t>(&value) && *std::get_if<int32_t>(&value) == 1 ? "" : "=?");
    tutorialEvents.push_back(line);
  }
  std::vector<std::string> tutorialEvents;
};

// The traps' half of the tutorial level (three floor points in a row, the real build flow), the
// tutorial HUD with its bubble, panel and timer highlight, and the game's analytics on a running
// framework whose back-end writes every event down.
class TutorialFixture : public TrapsFixture {
 protected:
  static constexpr float kDelay = 0.5f;  // each text's, a whole number of frames

  void SetUp() override {
    TrapsFixture::SetUp();
    AddStandardCards();
    RigOptions options;
    // Neighbours are 4 apart along x while the detection radius is 1, so a player standing on one
    // trigger spot is out of reach of the others. Index 1, the middle point, is the default of
    // AddBuildTutorial.
    options.points = {{{-4, 0, 4}, {}, {-4, 0, 2}}, {{0, 0, 4}, {}, {0, 0, 2}}, {{4, 0, 4}, {}, {4, 0, 2}}};
    options.minimumTraps = 1;
    Rig(options);
    StartAnalytics();

    auto& hudObject = tw.Create("TutorialHUD");
    tutorialHud = &hudObject.AddComponent<TutorialHUD_UI>();
    tutorialHud->tutorialText =
        &tw->CreateGameObject("Speech", &hudObject.transform()).AddComponent<Engine::Text>();
    tutorialHud->instructionText =
        &tw->CreateGameObject("Instruction", &hudObject.transform()).AddComponent<Engine::Text>();
    tutorialHud->textButton =
        &tw->CreateGameObject("TextButton", &hudObject.transform()).AddComponent<Engine::Button>();
    tutorialHud->clickOnTutorialEvent = &textClicked;
    tutorialHud->narratorBubble = &Panel("Bubble", &hudObject.transform());
    tutorialHud->instructionBubble = &Panel("Panel", &hudObject.transform());
    // The countdown's clips as the HUD's content has them: its show outlasts its hide.
    auto& timer = tw->CreateGameObject("Timer", &hudObject.transform());
    timer.AddComponent<Engine::TweenAnimation>(ClipsFrom(R"([
      {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.3, "ease": "OutBack"},
      {"name": "Hide", "property": "scale", "to": 0, "duration": 0.2, "ease": "InQuad"}])"));
    tutorialHud->timeToNextWaveUI = &timer.AddComponent<SimpleUITweener>();
    auto& focus = tw->CreateGameObject("TimerFocus", &hudObject.transform());
    focus.SetActive(false);
    tutorialHud->timerFocus = &focus;
    tw.Step();
    gate.SetValue(true);  // as the level's reset leaves it before a tutorial starts
  }
  void TearDown() override {
    // `core` is still null if SetUp stopped before StartAnalytics. The framework is shut down and
    // released before the base fixture's teardown.
    if (core) core->Shutdown();
    core.reset();
    TrapsFixture::TearDown();
  }

  void StartAnalytics() {
    consentCreator.settings = &consentSettings;
    platform = std::make_shared<TutorialEventsPlatform>();
    analyticsCreator.platforms.push_back(platform);
    Korvelsoft::SecureStorageSettings plain;
    plain.encrypted = false;
    core = std::make_unique<Korvelsoft::Core>();
    core->save.Configure(plain, 120.0f);
    // The core gets plain pointers to these members, which are declared before it and so outlive
    // it.
    core->serviceCreators = {&consentCreator, &analyticsCreator};
    core->Initialize();
    // The service can be fetched only once Initialize has created it, and consent is given before
    // the game's analytics start.
    Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>()->SetConsentStatus(
        Korvelsoft::UserConsent::ConsentTypes::GDPR, true);
    game.Initialize();
  }

  template <class T>
  T& AddTutorial(const std::string& property) {
    // Sets only the fields common to the tutorials. Nothing begins until the caller has set the
    // remaining fields and called SetUpTutorial.
    auto& tutorial = tw.Create("Tutorial").AddComponent<T>();
    tutorial.hudUI = tutorialHud;
    tutorial.analytics = &game;
    tutorial.tutorialProperty = property;
    return tutorial;
  }
  BuildTrapTutorial& AddBuildTutorial(Texts texts, int point = 1) {
    auto& t = AddTutorial<BuildTrapTutorial>("Tutorial_FirstTrapPlaced");
    t.tutorialData = std::move(texts);
    t.trapPointToEnable = point;
    t.initialDelay = 1.0f;
    t.trapBuildPointSystem = pointSystem;
    t.buildTrapEvent = &built;
    t.hasSetMinimumTrap = &gate;
    t.waveStartEvent = &waveStart;
    return t;
  }
  ReplaceTrapTutorial& AddReplaceTutorial(Texts texts) {
    auto& t = AddTutorial<ReplaceTrapTutorial>("Tutorial_TrapReplaced");
    t.tutorialData = std::move(texts);
    t.initialDelay = 1.0f;
    t.trapBuildPointSystem = pointSystem;
    t.trapBuildingSystem = building;
    t.buildTrapEvent = &built;
    t.hasSetMinimumTrap = &gate;
    return t;
  }

  // Builds the first trap offered on point `index` (the flow must open).
  void BuildOn(int index) {
    // Stepping off at the end closes the visit, so a later OpenPoint on the same index is a fresh
    // entry. The replace tutorial's tests rely on this: they build on point 1 and then open it
    // again.
    OpenPoint(index);
    Settle();
    menu->choiceButtons[0]->trapButton->Press();
    StepOff();
  }
  // The points that can be detected now.
  std::vector<int> OpenPoints() const {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(points.Count()); ++i) {
      // The point system's list holds the indices that cannot be detected now, so the open ones
      // are the rest. With {0, 2} in it the result is {1}; with an empty list it is {0, 1, 2}, in
      // ascending order.
      const auto& entered = pointSystem->trapsEntered();
      if (std::find(entered.begin(), entered.end(), i) == entered.end()) open.push_back(i);
    }
    return open;
  }
  std::string Speech() const { return tutorialHud->tutorialText->text; }
  std::string Instruction() const { return tutorialHud->instructionText->text; }
  // Asks for full size, so false can mean a tween still under way as well as a hidden bubble; the
  // same goes for PanelShown.
  bool BubbleShown() const { return Shown(tutorialHud->narratorBubble.get()); }
  bool PanelShown() const { return Shown(tutorialHud->instructionBubble.get()); }
  bool FocusShown() const { return tutorialHud->timerFocus->activeSelf(); }

  // The tutorial events sent so far, as "Tutorial_Begin Tutorial_FirstTrapPlaced".
  const std::vector<std::string>& Sent() const { return platform->tutorialEvents; }

  // A fresh in-memory store for each test, put in place by `scope` before SetUp creates the core,
  // so saved preferences do not carry over between tests.
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Korvelsoft::UserConsent::UserConsentSettings consentSettings;
  UserConsentServiceCreator consentCreator;
  AnalyticsTest::AnalyticsCreator analyticsCreator;
  std::shared_ptr<TutorialEventsPlatform> platform;
  std::unique_ptr<Korvelsoft::Core> core;
  Analytics::GameAnalytics game;
  Engine::GameEvent textClicked;
  TutorialHUD_UI* tutorialHud = nullptr;
};

}  // namespace Pitfray::Testing
