// The main level as the game runs it, played headless through the input path only: pointer
// presses, drags and releases on the floating joystick, and clicks on the menu and result
// buttons. The scripted player reads the scene to decide, as a person looks at the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/BuildGateHint.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelProbe.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrapsAssembly.h"
#include "app/scenes/WaveProgress.h"
#include "framework/consent/UserConsentService.h"
#include "framework/core/Core.h"
#include "game/analytics/GameAnalytics.h"
#include "game/analytics/ShareAnalyticsSwitch.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerWeapon.h"
#include "game/combat/ThrownWeapon.h"
#include "game/level/EnemyKillTrackingSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/level/MainGameSystem.h"
#include "game/level/MainMenuUI.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/IntTextDifferenceTweener.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapLimitter.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/vars/Assets.h"
#include "tests/app/ShippedContentTest.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Vector2;
using Engine::Vector3;

// Plays through the pointer only. Movement: a press at the anchor and a drag along the wanted
// ground direction (screen right is world +x, screen up world +z). A throw: a drag toward the
// target and a release. Clicks: a press and a release over a button's middle.
class ScriptedPlayer {
 public:
  static constexpr Vector2 kAnchor{540, 700};

  explicit ScriptedPlayer(TestWorld& tw) : _tw(tw) {}

  void Steer(Vector3 direction) {
    const Vector3 flat(direction.x, 0, direction.z);
    const Vector2 to = kAnchor + Vector2(flat.x, flat.z).normalized() * 120.0f;
    if (!_held) {
      // A press on a panel still animating away would be taken by the UI, as a finger's is.
      if (_tw->GetModule<Engine::UIModule>().RaycastTopmost(kAnchor)) {
        Step();
        return;
      }
      // The press places the joystick; the drag starts in the next frame.
      _tw.PointerDown(kAnchor);
      _held = true;
      Step();
    }
    _tw.PointerMove(to);
    Step();
  }
  // Lets go; during a wave this throws along the direction last dragged.
  void Release() {
    if (_held) _tw.PointerUp();
    _held = false;
    Step();
  }
  void Throw(Vector3 direction) {
    Steer(direction);
    Release();
  }
  void Click(Vector2 point) {
    if (_held) Release();
    _tw.PointerDown(point);
    Step();
    _tw.PointerUp();
    Step();
  }
  void Step(int frames = 1) { _tw.Step(frames); }
  bool held() const { return _held; }

 private:
  TestWorld& _tw;
  bool _held = false;
};

class MainLevelTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    SceneOptions options;
    options.startScene = "Main";  // the main level without the loading screen and the tutorial
    first = RegisterScenes(tw.world(), *content, options);
  }

  template <class T>
  T* Find() {
    return tw->FindFirstObjectByType<T>();
  }

  // Walks to `target` and stands there; false if it was not reached in time.
  bool WalkTo(Vector3 target, float within = 0.3f, double seconds = 10) {
    for (int i = 0; i < seconds * 60; ++i) {
      Vector3 to = target - Find<Player>()->transform().position();
      to.y = 0;
      if (to.magnitude() <= within) {
        player.Release();
        return true;
      }
      player.Steer(to);
    }
    return false;
  }

  // One wave fought: kite the nearest enemy and throw at it when it is in reach.
  void FightFrame() {
    Player* p = Find<Player>();
    const Vector3 me = p->transform().position();
    std::vector<Enemy*> enemies;
    tw->FindObjectsByType(enemies);
    if (enemies.empty()) {
      if (player.held())
        player.Throw(Vector3(0, 0, 1));
      else
        player.Step();
      return;
    }
    Enemy* nearest = *std::min_element(enemies.begin(), enemies.end(), [&](Enemy* a, Enemy* b) {
      return Vector3::Distance(a->WorldPos(), me) < Vector3::Distance(b->WorldPos(), me);
    });
    Vector3 to = nearest->WorldPos() - me;
    to.y = 0;
    const float d = to.magnitude();
    const float reach = content->player.weapons.returnSpeed * content->player.weapons.flightDuration;
    if (p->playerWeapon->weaponCounter() > 0 && d < reach - 0.5f && tw.time() - lastThrow > 0.3f) {
      player.Throw(to);
      lastThrow = tw.time();
      ++throws;
      return;
    }
    // Keep at about two thirds of the reach, circling, and away from the walls.
    Vector3 move = d < reach * 0.6f ? to * -1.0f : (d > reach * 0.8f ? to : Vector3(to.z, 0, -to.x));
    const float halfWidth = content->level.arena.width / 2 - 1.5f,
                halfDepth = content->level.arena.depth / 2 - 1.5f;
    if (me.x > halfWidth) move.x = -std::abs(move.x) - 1;
    if (me.x < -halfWidth) move.x = std::abs(move.x) + 1;
    if (me.z > halfDepth) move.z = -std::abs(move.z) - 1;
    if (me.z < -halfDepth) move.z = std::abs(move.z) + 1;
    player.Steer(move);
  }

  // Opens the build flow on the point and picks the first trap offered; the trap's id.
  std::optional<TrapId> BuildOn(const TrapBuildPoint& point) {
    if (!WalkTo(point.triggerPosition)) {
      ADD_FAILURE() << "not reached; at " << Find<Player>()->transform().position().x << ", "
                    << Find<Player>()->transform().position().z;
      return std::nullopt;
    }
    auto* menu = Find<TrapBuildMenuUI>();
    for (int i = 0; i < 120 && menu->currentBuildMode() != TrapBuildMenuUI::TrapBuildMenuMode::Selection; ++i)
      player.Step();
    if (menu->currentBuildMode() != TrapBuildMenuUI::TrapBuildMenuMode::Selection) return std::nullopt;
    player.Step(40);  // the panel's show animation settles
    TrapChoiceButton* choice = menu->choiceButtons.front();
    const TrapId id = choice->storedTrap();
    Engine::GameObject& button = choice->trapButton->gameObject();
    EXPECT_TRUE(TopmostAtItsMiddle(tw, button)) << "the click lands on the button";
    player.Click(Middle(button));
    return id;
  }

  TestWorld tw;
  ScriptedPlayer player{tw};
  std::string first;
  float lastThrow = -1;
  int throws = 0;
};

TEST_F(MainLevelTest, ALevelIsBuiltFoughtAndWonThroughThePointerAlone) {
  tw->LoadScene(first);
  ASSERT_TRUE(tw.RunUntil([&] { return tw->activeScene().name() == "Main" && Find<Player>(); }, 5.0))
      << "the first scene starts the framework and goes on to the main level";
  Int(SaveGameSystem::PLAYER_GOLD).SetValue(120);
  const int goldAtStart = Int(SaveGameSystem::PLAYER_GOLD).Value();
  const int levelAtStart = Int(SaveGameSystem::LEVEL_INDEX).Value();
  std::vector<LevelEndData> ends;
  Engine::Subscription endWatch = Engine::Assets::Instance()
                                      .EventOf<LevelEndData>(LevelAssets::LEVEL_END)
                                      .AddListener([&](const LevelEndData& d) { ends.push_back(d); });

  // Before the first wave: nothing attacks, and a release throws nothing.
  player.Throw(Vector3(1, 0, 0));
  EXPECT_EQ(Find<PlayerWeapon>()->weaponCounter(), content->player.weapons.count);

  // Two floor traps on the points nearest the start open the gate.
  const auto& points = Engine::Assets::Instance().List<TrapBuildPoint>(TrapAssets::BUILD_POINTS);
  std::vector<const TrapBuildPoint*> floor;
  for (const TrapBuildPoint& pt : points)
    if (pt.trapPosition.y <= 0) floor.push_back(&pt);
  const Vector3 start = Find<Player>()->transform().position();
  std::sort(floor.begin(), floor.end(), [&](auto* a, auto* b) {
    return Vector3::Distance(a->triggerPosition, start) < Vector3::Distance(b->triggerPosition, start);
  });
  const int needed = content->traps.building.startingMinimumTraps;
  std::vector<std::string> chosen;
  for (int i = 0; i < needed; ++i) {
    std::optional<TrapId> id = BuildOn(*floor[static_cast<size_t>(i)]);
    ASSERT_TRUE(id) << "build point " << i;
    chosen.push_back(ToText(*id));
    // Off the point again, back toward the start.
    WalkTo(start, 0.5f);
  }
  EXPECT_EQ(Find<TrapBuildingSystem>()->GetActiveTrapIds().size(), static_cast<size_t>(needed));
  ASSERT_TRUE(Engine::Assets::Instance().Variable<bool>(LevelAssets::HAS_SET_MINIMUM_TRAPS).Value())
      << "the traps open the gate";

  // The waves, fought with thrown weapons until the level ends.
  auto* gameOver = Find<GameOverSystem>();
  for (int i = 0; i < 60 * 300 && !gameOver->gameIsOver(); ++i) {
    if (Engine::Assets::Instance().Variable<bool>(LevelAssets::WAVE_STARTED).Value())
      FightFrame();
    else if (player.held())
      player.Release();
    else
      player.Step();
  }
  ASSERT_TRUE(gameOver->gameIsOver()) << "the level ended within five minutes";
  ASSERT_FALSE(Find<Player>()->isDead())
      << "the player lost; health " << Find<Player>()->healthComponent->value;
  EXPECT_GT(throws, 0);

  // Victory: one level-end record, the coins transferred, the level index advanced.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  EXPECT_EQ(ends[0].builtTraps, chosen);
  const int gained = Int(LevelAssets::COIN_GAIN_THIS_RUN).Value();
  EXPECT_GT(gained, 0);
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD).Value(), goldAtStart + gained);
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), levelAtStart + 1);

  // The victory screen counts the coins up, then continue goes to the menu, whose Play goes on to
  // the next level.
  if (player.held()) player.Release();
  GameOverScreen* screen = Find<GameOverScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().Name(), "VictoryScreen");
  player.Step(
      static_cast<int>((content->results.delayBeforeCoinTween + content->results.coinTweenDuration) * 60) +
      10);
  const Engine::Text* coins = screen->coinGainTween->GetComponent<Engine::Text>();
  EXPECT_NE(coins->text.find(std::to_string(goldAtStart + gained)), std::string::npos) << coins->text;
  Engine::Ref<MainGameSystem> oldLevel(Find<MainGameSystem>());
  player.Click(Middle(screen->continueButton->gameObject()));
  ASSERT_TRUE(tw.RunUntil([&] { return Find<MainMenuUI>() != nullptr; }, 2.0)) << "the menu";
  EXPECT_EQ(Find<MainMenuUI>()->playLabel->text, "Level " + std::to_string(levelAtStart + 2));
  player.Step(20);  // the fade uncovers it
  player.Click(Middle(Find<MainMenuUI>()->playButton->gameObject()));
  ASSERT_TRUE(tw.RunUntil([&] { return !oldLevel && Find<MainGameSystem>(); }, 2.0)) << "a new level scene";
  EXPECT_EQ(tw->activeScene().name(), "Main");
  EXPECT_EQ(Find<MainGameSystem>()->playedLevel(), levelAtStart + 1);
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), levelAtStart + 1);
  EXPECT_EQ(Int(LevelAssets::COIN_GAIN_THIS_RUN).Value(), 0) << "the new level starts from zero";
  EXPECT_EQ(Find<PlayerWeapon>()->weaponCounter(), content->player.weapons.count);
}

// The first minute: the HUD says which level this is, what the first round waits for (counting
// down as traps are built, the rings pulsing meanwhile), how far through its rounds the level
// is, and the countdown in plain seconds.
TEST_F(MainLevelTest, TheHudSaysWhatTheFirstRoundWaitsForAndHowFarTheLevelIs) {
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 1.0));
  player.Step(30);
  auto text = [&](const char* name) -> std::string {
    std::vector<Engine::Text*> labels;
    tw->FindObjectsByType(labels);
    for (Engine::Text* t : labels)
      if (t->gameObject().name() == name) return t->text;
    return "<none>";
  };
  EXPECT_EQ(text("LevelUI"), "LEVEL " + std::to_string(Int(SaveGameSystem::LEVEL_INDEX).Value() + 1));
  EXPECT_EQ(text("CoinsLabel"), content->strings.coins);
  BuildGateHint* hint = Find<BuildGateHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->showing());
  EXPECT_EQ(text("HintLine"), "Build 2 traps to start");
  WaveProgress* pips = Find<WaveProgress>();
  ASSERT_NE(pips, nullptr);
  EXPECT_EQ(pips->pipCount(), Int(LevelAssets::NUMBER_OF_WAVES).Value());
  // The rings pulse while the gate waits: their holders leave their rest scale.
  std::vector<Engine::TweenAnimation*> anims;
  tw->FindObjectsByType(anims);
  Engine::Transform* pulse = nullptr;
  for (Engine::TweenAnimation* a : anims)
    if (a->gameObject().name() == "Pulse") pulse = &a->transform();
  ASSERT_NE(pulse, nullptr);
  float most = 0;
  for (int i = 0; i < 30; ++i, player.Step()) most = std::max(most, pulse->localScale().x);
  EXPECT_GT(most, 1.05f);

  const auto& points = Engine::Assets::Instance().List<TrapBuildPoint>(TrapAssets::BUILD_POINTS);
  std::vector<const TrapBuildPoint*> floor;
  for (const TrapBuildPoint& pt : points)
    if (pt.trapPosition.y <= 0) floor.push_back(&pt);
  const Vector3 start = Find<Player>()->transform().position();
  std::sort(floor.begin(), floor.end(), [&](auto* a, auto* b) {
    return Vector3::Distance(a->triggerPosition, start) < Vector3::Distance(b->triggerPosition, start);
  });
  ASSERT_TRUE(BuildOn(*floor[0]));
  WalkTo(start, 0.5f);
  EXPECT_EQ(text("HintLine"), "Build 1 trap to start");
  ASSERT_TRUE(BuildOn(*floor[1]));
  WalkTo(start, 0.5f);
  player.Step(30);
  EXPECT_FALSE(hint->showing()) << "the gate is open";
  EXPECT_FLOAT_EQ(pulse->localScale().x, 1.0f) << "the rings rest";

  // The countdown in plain seconds, and the first round lit once it starts.
  bool sawSix = false;
  for (int i = 0;
       i < 60 * 15 && !Engine::Assets::Instance().Variable<bool>(LevelAssets::WAVE_STARTED).Value(); ++i) {
    sawSix |= text("TimeToNextWaveUI") == "6";
    player.Step();
  }
  EXPECT_TRUE(sawSix) << "\"6\", not \"06\"";
  player.Step(2);
  EXPECT_EQ(pips->PipColor(0), content->level.hud.guide.pipCurrent);
  EXPECT_EQ(pips->PipColor(1), content->level.hud.guide.pipAhead);
}

// The pause and the result screens show alone, the HUD faded out behind them; the pause has
// restart and a quit that asks; the defeat screen says how the level went.
TEST_F(MainLevelTest, PauseAndResultScreensShowAloneAndTellHowTheLevelWent) {
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 1.0));
  player.Step(5);
  Engine::CanvasGroup* hud = Find<HUD_UI>()->GetComponent<Engine::CanvasGroup>();
  ASSERT_NE(hud, nullptr);
  EXPECT_FLOAT_EQ(hud->alpha, 1.0f);
  PauseMenu* pause = Find<PauseMenu>();
  tw.KeyDown(Engine::KeyCode::Escape);
  player.Step();
  tw.KeyUp(Engine::KeyCode::Escape);
  player.Step();
  ASSERT_TRUE(pause->isPaused());
  EXPECT_FLOAT_EQ(hud->alpha, 0.0f);
  ASSERT_TRUE(pause->restartButton && pause->quitButton && pause->resumeButton);
  // A column: resume over restart over quit.
  EXPECT_GT(Middle(pause->resumeButton->gameObject()).y, Middle(pause->restartButton->gameObject()).y);
  EXPECT_GT(Middle(pause->restartButton->gameObject()).y, Middle(pause->quitButton->gameObject()).y);
  Engine::Application::ClearQuitRequest();
  player.Click(Middle(pause->quitButton->gameObject()));
  EXPECT_TRUE(pause->isAskingToQuit());
  EXPECT_FALSE(Engine::Application::quitRequested());
  player.Click(Middle(pause->cancelQuitButton->gameObject()));
  player.Click(Middle(pause->resumeButton->gameObject()));
  EXPECT_FALSE(pause->isPaused());
  EXPECT_FLOAT_EQ(hud->alpha, 1.0f);

  Find<Player>()->healthComponent->value = 0;
  player.Step(3);
  GameOverScreen* screen = Find<GameOverScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(hud->alpha, 0.0f) << "the HUD is not seen through the result";
  auto line = [&](const char* name) {
    for (Engine::Transform* t : screen->transform().children())
      if (t->gameObject().name() == name) return t->gameObject().GetComponent<Engine::Text>()->text;
    return std::string("<none>");
  };
  EXPECT_EQ(line("Subtitle"),
            "You fell in round 1 of " + std::to_string(Int(LevelAssets::NUMBER_OF_WAVES).Value()));
  EXPECT_EQ(line("Kills"), FormatCount(content->strings.kills, 0));
  EXPECT_EQ(line("Health"), FormatCount(content->strings.health, 0));
  EXPECT_EQ(line("CoinsGained"), "+0");
  EXPECT_EQ(line("TotalCoinsLabel"), content->strings.totalCoins);
}

// From a tall phone to a landscape monitor the whole arena stays in sight, the ground beyond
// its walls shows only as thin strips as deep at the top of the screen as at the bottom, and
// what shows there is dressed ground, never the empty void.
TEST_F(MainLevelTest, AnyWindowShapeSeesTheArenaFramedAndTheOutskirtsDressed) {
  struct Shape {
    int width, height;
    float mostOutside;  // of the screen height, at the top and at the bottom each
  };
  const ArenaContent& a = content->level.arena;
  const float outerZ = a.depth / 2 + a.wallThickness, innerX = a.width / 2, innerZ = a.depth / 2;
  for (const Shape& shape : {Shape{1080, 1920, 0.1f}, Shape{1080, 2520, 0.2f}, Shape{1280, 720, 0.1f}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Engine::Screen::SetSize(shape.width, shape.height);
    Engine::Ref<Player> previous(Find<Player>());
    tw->LoadScene("Main");
    ASSERT_TRUE(tw.RunUntil([&] { return !previous && Find<Player>() != nullptr; }, 1.0));
    Player* hero = Find<Player>();
    const Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float h = static_cast<float>(shape.height), w = static_cast<float>(shape.width);
    // The HUD keeps its proportions: every canvas unit is min(w / 1080, h / 1920) pixels, so the
    // round label is as tall as designed and the hero's bar hovers just over him.
    const float unit = std::min(w / 1080, h / 1920);
    Engine::GameObject* round = &tw->FindFirstObjectByType<HUD_UI>()->roundUI->gameObject();
    ASSERT_NE(round, nullptr);
    Vector3 corners[4];
    Engine::RectTransform::Of(*round).GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].y - corners[0].y, content->level.hud.roundUI.size.y * unit, 1.0f);
    EXPECT_GT(corners[2].y, h * 0.85f) << "at the top of the screen";
    for (Vector3 at : {Vector3(0, 0, -8), Vector3(-innerX + 0.6f, 0, -innerZ + 0.6f),
                       Vector3(innerX - 0.6f, 0, innerZ - 0.6f), Vector3(0, 0, innerZ - 0.6f)}) {
      hero->transform().SetPosition(at);
      player.Step(2);
      const Vector3 seen = cam->WorldToScreenPoint(at);
      EXPECT_TRUE(seen.x > 0 && seen.x < w && seen.y > 0 && seen.y < h)
          << "the hero at " << at.x << ", " << at.z;
      const Vector3 bar = hero->healthComponent->healthBar()->transform().position();
      EXPECT_LT(Vector2::Distance({bar.x, bar.y}, {seen.x, seen.y}),
                2 * content->player.player.healthBarOffset.y * unit)
          << "the bar stays by the hero";
      const float top = (h - cam->WorldToScreenPoint({0, 0, outerZ}).y) / h;
      const float bottom = cam->WorldToScreenPoint({0, 0, -outerZ}).y / h;
      EXPECT_LE(top, shape.mostOutside);
      EXPECT_LE(bottom, shape.mostOutside);
      EXPECT_NEAR(top, bottom, 0.01f) << "as much beyond the walls at the top as at the bottom";
    }
    // Every screen corner looks down on dressed ground, with props scattered beyond the walls.
    std::vector<Engine::MeshRenderer*> meshes;
    tw->FindObjectsByType(meshes);
    Engine::MeshRenderer* ground = nullptr;
    int props = 0;
    for (Engine::MeshRenderer* m : meshes) {
      const Vector3 p = m->transform().position();
      if (m->gameObject().name() == "Ground" && p.y < 0) ground = m;
      if (std::abs(p.x) > innerX + a.wallThickness || std::abs(p.z) > outerZ) {
        ++props;
        EXPECT_EQ(m->GetComponent<Engine::Collider>(), nullptr) << "scenery never collides";
      }
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_GT(props, 50);
    const float groundHalf = ground->transform().localScale().x * 5;
    for (Vector2 corner : {Vector2(0, 0), Vector2(w, 0), Vector2(0, h), Vector2(w, h)}) {
      Engine::Ray ray = cam->ScreenPointToRay(corner);
      const Vector3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
      EXPECT_LT(std::abs(hit.x), groundHalf);
      EXPECT_LT(std::abs(hit.z), groundHalf);
    }
  }
  Engine::Screen::SetSize(1080, 1920);
}

// A barrel built where the hero stands is not set off by his own circling weapons; once he has
// stepped off the point, walking up to it with them lights it as usual.
TEST_F(MainLevelTest, ABarrelBuiltUnderTheHeroWaitsUntilHeHasLeftThePoint) {
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 1.0));
  const auto& points = Engine::Assets::Instance().List<TrapBuildPoint>(TrapAssets::BUILD_POINTS);
  const Vector3 start = Find<Player>()->transform().position();
  const TrapBuildPoint* nearest = nullptr;
  for (const TrapBuildPoint& pt : points)
    if (pt.trapPosition.y <= 0 && (!nearest || Vector3::Distance(pt.triggerPosition, start) <
                                                   Vector3::Distance(nearest->triggerPosition, start)))
      nearest = &pt;
  ASSERT_NE(nearest, nullptr);
  ASSERT_TRUE(WalkTo(nearest->triggerPosition));
  auto* menu = Find<TrapBuildMenuUI>();
  ASSERT_TRUE(tw.RunUntil(
      [&] { return menu->currentBuildMode() == TrapBuildMenuUI::TrapBuildMenuMode::Selection; }, 3.0));
  player.Step(40);
  TrapChoiceButton* barrelCard = nullptr;
  for (TrapChoiceButton* c : menu->choiceButtons)
    if (c->storedTrap() == TrapId::ExplodingBarrel) barrelCard = c;
  ASSERT_NE(barrelCard, nullptr);
  player.Click(Middle(barrelCard->trapButton->gameObject()));
  ASSERT_TRUE(tw.RunUntil([&] { return Find<ExplodingBarrel>() != nullptr; }, 3.0));

  // Standing still on the point: the weapons sweep the barrel again and again.
  player.Step(4 * 60);
  ExplodingBarrel* barrel = Find<ExplodingBarrel>();
  ASSERT_NE(barrel, nullptr) << "blown up by the hero's own weapons";
  EXPECT_FALSE(barrel->triggered());

  // Off the point, then up to the barrel.
  ASSERT_TRUE(WalkTo(nearest->triggerPosition + Vector3(0, 0, -3), 0.5f));
  Engine::Ref<ExplodingBarrel> watched(barrel);
  bool lit = false;
  for (int i = 0; i < 6 * 60 && !lit; ++i) {
    if (!watched || watched->triggered()) {
      lit = true;
      break;
    }
    Vector3 to = watched->transform().position() - Find<Player>()->transform().position();
    to.y = 0;
    if (to.magnitude() > 1.2f)
      player.Steer(to);
    else if (player.held())
      player.Release();
    else
      player.Step();
  }
  EXPECT_TRUE(lit) << "the held weapons light a barrel once the hero has left its point";
}

TEST_F(MainLevelTest, AfterADefeatTheSameLevelIsPlayedAgain) {
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 1.0));
  const int level = Int(SaveGameSystem::LEVEL_INDEX).Value();
  const int gold = Int(SaveGameSystem::PLAYER_GOLD).Value();
  Int(LevelAssets::COIN_GAIN_THIS_RUN).SetValue(7);  // as if coins had been picked up
  Find<Player>()->healthComponent->value = 0;
  player.Step();
  ASSERT_TRUE(Find<GameOverSystem>()->gameIsOver());
  GameOverScreen* screen = Find<GameOverScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().Name(), "DefeatScreen");
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), level);
  EXPECT_EQ(Int(SaveGameSystem::PLAYER_GOLD).Value(), gold + 7) << "a defeat still keeps the coins";
  player.Step(30);
  Engine::Ref<MainGameSystem> oldLevel(Find<MainGameSystem>());
  player.Click(Middle(screen->continueButton->gameObject()));
  ASSERT_TRUE(tw.RunUntil([&] { return Find<MainMenuUI>() != nullptr; }, 2.0)) << "the menu";
  player.Step(20);
  player.Click(Middle(Find<MainMenuUI>()->playButton->gameObject()));
  ASSERT_TRUE(tw.RunUntil([&] { return !oldLevel && Find<MainGameSystem>(); }, 2.0));
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), level);
  EXPECT_EQ(Find<MainGameSystem>()->playedLevel(), level);
  EXPECT_EQ(Find<Player>()->healthComponent->value, content->player.player.health);
  EXPECT_FALSE(Find<Player>()->isDead());
}

// The player withdraws the GDPR consent in the settings the pause menu opens, and gives it again
// there; the first "on" also starts the game's analytics, which the start-up left off without
// stored consent.
TEST_F(MainLevelTest, ThePauseMenusSwitchWithdrawsAndGivesBackTheConsent) {
  // The boot starts the framework (once per process: a second boot stays where it is).
  tw->LoadScene(first);
  tw.Step(3);
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 2.0));
  using Korvelsoft::UserConsent::ConsentStatus;
  auto* consent = Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>();
  ASSERT_NE(consent, nullptr);
  auto& gameAnalytics = Engine::Assets::Instance().Settings<Analytics::GameAnalytics>("GameAnalytics");
  ASSERT_NE(consent->GdprAccepted(), ConsentStatus::Accepted);
  EXPECT_FALSE(gameAnalytics.IsInitialized());

  tw.KeyDown(Engine::KeyCode::Escape);
  player.Step();
  tw.KeyUp(Engine::KeyCode::Escape);
  player.Step(30);
  EXPECT_EQ(Find<Analytics::ShareAnalyticsSwitch>(), nullptr) << "it is in the settings, not on the menu";
  PauseMenu* pause = Find<PauseMenu>();
  ASSERT_TRUE(pause && pause->settingsButton);
  player.Click(Middle(pause->settingsButton->gameObject()));
  ASSERT_TRUE(pause->isShowingSettings());
  auto* share = Find<Analytics::ShareAnalyticsSwitch>();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->label->text, "Share analytics: Off");
  player.Click(Middle(share->gameObject()));
  EXPECT_EQ(consent->GdprAccepted(), ConsentStatus::Accepted);
  EXPECT_EQ(share->label->text, "Share analytics: On");
  EXPECT_TRUE(gameAnalytics.IsInitialized());
  player.Click(Middle(share->gameObject()));
  EXPECT_EQ(consent->GdprAccepted(), ConsentStatus::Denied);
  EXPECT_EQ(share->label->text, "Share analytics: Off");
}

// The bot and the run report watch the level through the probe: it finds every system of the
// level once, and lets go of them with the scene.
TEST_F(MainLevelTest, TheProbeFindsTheLevelsSystemsOnceAndLetsGoWithTheScene) {
  LevelProbe probe;
  tw->LoadScene("Empty");
  tw.Step();
  EXPECT_FALSE(probe.Find(tw.world())) << "an empty scene is no level";
  tw->LoadScene("Main");
  ASSERT_TRUE(tw.RunUntil([&] { return probe.Find(tw.world()); }, 1.0));
  EXPECT_EQ(probe.main(), Find<MainGameSystem>());
  EXPECT_EQ(probe.waves(), Find<EnemyWaveSystem>());
  EXPECT_EQ(probe.kills(), Find<EnemyKillTrackingSystem>());
  EXPECT_EQ(probe.gameOver(), Find<GameOverSystem>());
  EXPECT_EQ(probe.player(), Find<Player>());
  EXPECT_EQ(probe.weapon(), Find<PlayerWeapon>());
  EXPECT_EQ(probe.joystick(), Find<JoystickSystem>());
  EXPECT_EQ(probe.buildPoints(), Find<TrapBuildPointSystem>());
  EXPECT_EQ(probe.building(), Find<TrapBuildingSystem>());
  EXPECT_EQ(probe.menu(), Find<TrapBuildMenuUI>());
  EXPECT_EQ(probe.limitter(), Find<TrapLimitter>());
  for (const void* found :
       {static_cast<const void*>(probe.main()), static_cast<const void*>(probe.limitter()),
        static_cast<const void*>(probe.joystick())})
    EXPECT_NE(found, nullptr);
  EXPECT_FALSE(probe.Find(tw.world())) << "the same level is not found twice";

  tw->LoadScene("Empty");
  tw.Step(2);
  EXPECT_EQ(probe.main(), nullptr);
  EXPECT_EQ(probe.player(), nullptr);
  EXPECT_FALSE(probe.Find(tw.world()));
  tw->LoadScene("Main");
  EXPECT_TRUE(tw.RunUntil([&] { return probe.Find(tw.world()); }, 5.0)) << "the next level is found anew";
}

}  // namespace
}  // namespace Pitfray::Testing
