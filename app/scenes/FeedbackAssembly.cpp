/*
 * Adds the presentation pieces that answer hits, kills and coins, and wires them to the level's
 * shared events and variables. The damage numbers and the hit pause are built whatever the links
 * hold, while the bar ordering and the coin flight depend on theirs. Labels and coins are created
 * here with the scene, and their components receive pointers to them.
 */
#include "app/scenes/FeedbackAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/presentation/CoinFlight.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/HealthBarDepthOrder.h"
#include "game/presentation/HitPause.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::Color;
using Engine::GameObject;

namespace {
constexpr int kNumbers = 24;
constexpr int kFlyingCoins = 12;
}  // namespace

void BuildFeedback(Engine::Scene& scene, LevelAssets& level, const FeedbackLinks& links) {
  if (links.healthCanvas) links.healthCanvas->gameObject().AddComponent<HealthBarDepthOrder>();

  // Over the bars, under the HUD.
  GameObject& numbersObject = scene.CreateObject("DamageNumbers");
  auto& canvas = numbersObject.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = 2;
  // The numbers lie over the bars, so they are kept from taking presses aimed at what is beneath.
  canvas.raycastEnabled = false;
  auto& numbers = numbersObject.AddComponent<DamageNumbers>();
  numbers.canvas = &canvas;
  for (int i = 0; i < kNumbers; ++i) {
    GameObject& go = Element(numbersObject, "Number", {{0.5f, 0.5f}, {0, 0}, {200, 80}});
    Engine::Text& label =
        RimmedLabel(go, "", 58, Color::white(), Color(0.05f, 0.03f, 0.03f, 0.9f), Engine::Vector2(3, -3));
    label.font = kDisplayFont;
    numbers.labels.push_back(&label);
  }

  auto& pause = scene.CreateObject("HitPause").AddComponent<HitPause>();
  pause.trigger = &level.enemyDeath;

  // Coins need a counter to fly to and a canvas to be drawn on. The player is not checked and may
  // be passed on as null.
  if (links.hud && links.hud->goldCounter && links.hudCanvas) {
    auto& flight = links.hudCanvas->gameObject().AddComponent<CoinFlight>();
    flight.coins = &level.coinGainThisRun;
    flight.gatherer = links.player;
    flight.canvas = links.hudCanvas;
    flight.counterTweener = links.hud->goldCounter.get();
    Engine::Transform& counter = links.hud->goldCounter->transform();
    // The whole counter is the target unless it has a child named CoinIcon. BuildHudGuide adds
    // that icon, so it has to run before this for the coins to land on it.
    flight.counter = &counter;
    for (Engine::Transform* child : counter.children())
      if (child->gameObject().Name() == "CoinIcon") flight.counter = child;
    for (int i = 0; i < kFlyingCoins; ++i)
      flight.flyers.push_back(
          &CoinIcon(links.hudCanvas->gameObject(), "FlyingCoin", {{0.5f, 0.5f}, {0, 0}, {54, 54}},
                    Color(1.0f, 0.8f, 0.2f))
               .transform());
  }
}

}  // namespace Pitfray
