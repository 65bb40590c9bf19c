/*
 * Builds a small level with the real trap-building components inside a TestWorld, so a test can
 * walk a player onto a point and press menu buttons. SetUp prepares the world and a player parked
 * far off; a test then adds cards and calls Rig, which creates the components and connects them
 * through variables and events owned by the fixture. OpenPoint, StepOff and Settle then drive the
 * frames up to the state a test wants to check. Cards must be added before Rig, which hands their
 * pointers to the building system.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "TrapTestSupport.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/InvincibilitySystem.h"
#include "game/combat/MovementComponent.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/shared/TimeSystem.h"
#include "game/traps/TrapBuildMenuMaker.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildVisual.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapCardData.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapLimitter.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {

struct RigOptions {
  std::vector<TrapBuildPoint> points;
  float radius = 1.0f;
  float delay = 0.5f;
  int firstWaveTrapLimit = 99;
  int choices = 3;
  int minimumTraps = 2;
  // Number of button objects made for the menu, set apart from `choices`, the value the menu and
  // the building system share, so a test can make the two differ.
  int buttons = 3;
};

// The traps' half of a level: build points with markers, the limiter, trap building with its
// cards, the build menu and the countdown element of the HUD, wired to local shared variables.
class TrapsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The quiet flag and the time are static state that outlives the fixture, so TearDown has to
    // turn quiet off again or it would carry over into later tests in the same process.
    Engine::Debug::SetQuiet(true);
    TimeSystem::Restart();
    tw.Create("Clock").AddComponent<ClockTicker>();
    player = &tw.Create("Player").transform();
    player->SetPosition({100, 0, 100});  // away from every point until a test moves it
    damage.invincibilitySystem = &invincibility;
  }
  void TearDown() override { Engine::Debug::SetQuiet(false); }

  TrapCardData& AddCard(TrapId id, TrapType type, std::string name) {
    // The returned reference stays valid while more cards are added, because the vector holds
    // unique_ptrs and only those move when it grows. The sprite name follows from the display
    // name: "Spinner" gives "SpinnerIcon".
    auto card = std::make_unique<TrapCardData>();
    card->id = id;
    card->trapType = type;
    card->trapDisplayName = name;
    card->trapSprite = name + "Icon";
    // An empty builder: the trap is a bare object, enough to test placing without any trap
    // behaviour.
    card->trapTemplate = Engine::Template<Engine::GameObject>::Make(name, [](Engine::GameObject&) {});
    cards.push_back(std::move(card));
    return *cards.back();
  }
  void AddStandardCards() {
    AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
    AddCard(TrapId::ExplodingBarrel, TrapType::Floor, "ExplodingBarrel");
    AddCard(TrapId::Spinner, TrapType::Wall, "Spinner");
  }

  Engine::Template<TrapBuildVisual> MarkerTemplate() {
    // The builder works on the marker's root it is given, so the children are created in that
    // root's world. Both icons hang under the ghost and follow its transform, while ring, ghost
    // and line sit directly under the root.
    return Engine::Template<TrapBuildVisual>::Make("Marker", [](Engine::GameObject& root) {
      auto& visual = root.AddComponent<TrapBuildVisual>();
      auto& world = root.world();
      visual.buildPoint = &world.CreateGameObject("Ring", &root.transform()).transform();
      visual.trapGhost = &world.CreateGameObject("Ghost", &root.transform()).transform();
      visual.floorIcon = &world.CreateGameObject("FloorIcon", visual.trapGhost);
      visual.wallIcon = &world.CreateGameObject("WallIcon", visual.trapGhost);
      visual.connectionLine =
          &world.CreateGameObject("Line", &root.transform()).AddComponent<Engine::LineRenderer>();
    });
  }

  SimpleUITweener& Panel(const std::string& name, Engine::Transform* parent) {
    auto& go = tw->CreateGameObject(name, parent);
    go.AddComponent<Engine::TweenAnimation>(PanelClips());
    // Starting at scale zero makes Hidden true before any clip has played, so a panel that is
    // never opened reads as hidden.
    go.transform().SetLocalScale(Engine::Vector3::zero());
    return go.AddComponent<SimpleUITweener>();
  }

  void Rig(const RigOptions& o) {
    points.Assign(o.points);
    // The components are created and wired between BeginConstruction and EndConstruction; new ones
    // and their fields belong inside that bracket too.
    tw->BeginConstruction();
    auto& systems = tw.Create("TrapSystems");

    auto& hudObject = tw.Create("HUD");
    hud = &hudObject.AddComponent<HUD_UI>();
    timerUI = &Panel("Timer", &hudObject.transform());
    hud->timeToNextWaveUI = timerUI;

    limiter = &systems.AddComponent<TrapLimitter>();
    limiter->firstWaveTrapLimit.SetConstant(o.firstWaveTrapLimit);
    limiter->currentWaveIndex = &waveIndex;
    limiter->trapsBuilt = &trapsBuilt;

    auto& menuObject = tw.Create("Menu");
    menu = &menuObject.AddComponent<TrapBuildMenuUI>();
    menu->trapSelection = &Panel("Selection", &menuObject.transform());
    menu->replacementSelection = &Panel("Replacement", &menuObject.transform());
    menu->trapChoices = &choices;
    menu->comingSoonSprite = "ComingSoonIcon";
    for (int i = 0; i < o.buttons; ++i) {
      auto& b = tw->CreateGameObject("Choice" + std::to_string(i), &menu->trapSelection->transform());
      auto& choice = b.AddComponent<TrapChoiceButton>();
      choice.trapButton = &b.AddComponent<Engine::Button>();
      choice.trapIcon = &tw->CreateGameObject("Icon", &b.transform()).AddComponent<Engine::Image>();
      choice.trapName = &tw->CreateGameObject("Name", &b.transform()).AddComponent<Engine::Text>();
      menu->choiceButtons.push_back(&choice);
    }
    auto button = [&](const char* name, Engine::Transform& parent) {
      return &tw->CreateGameObject(name, &parent).AddComponent<Engine::Button>();
    };
    menu->choiceCancelButton = button("Cancel", menu->trapSelection->transform());
    menu->replaceButton = button("Replace", menu->replacementSelection->transform());
    menu->keepOldButton = button("KeepOld", menu->replacementSelection->transform());
    menu->cancelButton = button("CancelReplace", menu->replacementSelection->transform());
    menu->oldTrapImage =
        &tw->CreateGameObject("Old", &menu->replacementSelection->transform()).AddComponent<Engine::Image>();
    menu->newTrapImage =
        &tw->CreateGameObject("New", &menu->replacementSelection->transform()).AddComponent<Engine::Image>();

    impulse = &tw.Create("BuildShake").AddComponent<Engine::ImpulseSource>();

    // These three refer to each other in a ring: the point system needs the maker, the maker needs
    // the building system, and that needs the point system. They are therefore created first and
    // connected afterwards.
    maker = &systems.AddComponent<TrapBuildMenuMaker>();
    pointSystem = &systems.AddComponent<TrapBuildPointSystem>();
    building = &systems.AddComponent<TrapBuildingSystem>();

    pointSystem->detectionRadius.SetConstant(o.radius);
    pointSystem->delayBeforeTriggeringBuildMenu.SetConstant(o.delay);
    pointSystem->buildPoints = &points;
    pointSystem->trapBuildVisualTemplate = MarkerTemplate();
    pointSystem->playerTransform = player;
    pointSystem->buildMenuMaker = maker;
    pointSystem->waveStarted = &waveStarted;
    pointSystem->pickingTrapToBuild = &picking;
    pointSystem->waveEndEvent = &waveEnd;
    pointSystem->waveStartEvent = &waveStart;
    pointSystem->trapLimitter = limiter;

    choices.Initialize(o.choices);
    building->startingMinimumTraps.SetConstant(o.minimumTraps);
    building->trapsChoices = &choices;
    // Raw pointers into `cards`, which keeps the ownership. A card added after this loop does not
    // reach the building system.
    for (auto& card : cards) building->trapDatas.push_back(card.get());
    building->trapBuildVFX = Engine::Template<Engine::ParticleSystem>::Make(
        "BuildFX", [](Engine::GameObject& root) { root.AddComponent<Engine::ParticleSystem>(); });
    building->hasSetMinimumTrap = &gate;
    building->trapsBuiltCounter = &trapsBuilt;
    building->buildTrapEvent = &built;
    building->waveStartEvent = &waveStart;
    building->trapBuildImpulse = impulse;
    building->buildPointSystem = pointSystem;
    building->trapBuildMenuUI = menu;
    building->hudUI = hud;

    maker->trapBuildUI = menu;
    maker->trapBuildingSystem = building;
    tw->EndConstruction();

    builtIds.clear();
    // Notes the ids in the order they are raised, so builtIds.back() is the latest trap.
    builtSubscription = built.AddListener([this](TrapId id) { builtIds.push_back(id); });
    tw.Step();  // first frames: markers, cards sorted
  }

  // Puts the player on the trigger spot of `index` and waits until its build flow is open.
  void OpenPoint(int index) {
    // The assertion below returns from this helper only, as fatal gtest failures do, so the
    // calling test runs on even if the point stayed shut. Its limit of 5 seconds is ten times the
    // default delay of 0.5.
    player->SetPosition(points[static_cast<size_t>(index)].triggerPosition);
    ASSERT_TRUE(tw.RunUntil([&] { return picking.Value(); }, 5.0)) << "point " << index << " did not open";
  }
  void StepOff() {
    // Back to the parking spot of SetUp; the one frame that follows lets the point system see that
    // the player has left.
    player->SetPosition({100, 0, 100});
    tw.Step();
  }
  void Settle() { tw.Step(6); }  // panel tweens run to their end
  // Between the two limits a panel is neither shown nor hidden, for example at scale 0.5 in
  // mid-tween, so call Settle before asking.
  static bool Shown(SimpleUITweener* panel) { return panel->transform().localScale().x > 0.99f; }
  static bool Hidden(SimpleUITweener* panel) { return panel->transform().localScale().x < 0.01f; }

  // Assets first: they outlive the world, whose teardown still unregisters listeners.
  TrapBuildPointCollection points;
  std::vector<std::unique_ptr<TrapCardData>> cards;
  Engine::Variable<bool> waveStarted, picking, gate;
  Engine::Variable<int> waveIndex, trapsBuilt, choices;
  Engine::GameEvent waveStart, waveEnd;
  TrapIdGameEvent built;
  std::vector<TrapId> builtIds;
  // Declared after `built`, so it is destroyed before the event it listens to.
  Engine::Subscription builtSubscription;
  InvincibilitySystem invincibility;
  DamageSystem damage;

  TestWorld tw;
  Engine::Transform* player = nullptr;

  // Objects of the world, not owned here; null until Rig has run.
  HUD_UI* hud = nullptr;
  SimpleUITweener* timerUI = nullptr;
  TrapLimitter* limiter = nullptr;
  TrapBuildMenuUI* menu = nullptr;
  TrapBuildMenuMaker* maker = nullptr;
  TrapBuildPointSystem* pointSystem = nullptr;
  TrapBuildingSystem* building = nullptr;
  Engine::ImpulseSource* impulse = nullptr;
};

}  // namespace Pitfray::Testing
