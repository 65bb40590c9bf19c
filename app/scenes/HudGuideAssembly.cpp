/*
 * Hangs extra guidance on a HUD that is already built, with layout and colours from the HUD
 * content and wording from the strings. Parts that belong to an existing HUD element become its
 * children and are built only if that element exists; the others hang on the HUD itself. The wave
 * pips and the build hint follow the level's shared variables and events through pointers, and are
 * returned for the caller to use. The banner is not returned, since it carries its own lifetime.
 */
#include "app/scenes/HudGuideAssembly.h"

#include "app/scenes/BuildGateHint.h"
#include "app/scenes/DestroyAfter.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "app/scenes/WaveProgress.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;
using Engine::Vector3;

HudGuide BuildHudGuide(Engine::Scene& scene, const HudContent& content, const StringsContent& strings,
                       LevelAssets& level, const HudGuideLinks& links) {
  HudGuide out;
  // Without a HUD there is no parent for any of this, so the result goes back as HudGuide
  // initialises it.
  if (!links.hud) return out;
  const HudGuideContent& g = content.guide;
  GameObject& hud = links.hud->gameObject();
  // Gives these labels the same rim. The words are a separate argument because they come from the
  // strings, not from the UiText, which supplies only box, size and colour.
  auto rimmed = [&](GameObject& parent, const char* name, const UiText& t,
                    const std::string& text) -> Engine::Text& {
    return RimmedLabel(Element(parent, name, t.box), text, t.fontSize, t.color, content.labelRimColor,
                       content.labelRimDistance);
  };

  rimmed(hud, "LevelUI", g.level, FormatCount(strings.level, links.levelNumber));

  // On the coin counter, so that they show and hide with it.
  if (SimpleUITweener* gold = links.hud->goldCounter.get()) {
    CoinIcon(gold->gameObject(), "CoinIcon", g.coinIcon, g.coinColor);
    rimmed(gold->gameObject(), "CoinsLabel", g.coinsLabel, strings.coins);
  }

  if (SimpleUITweener* round = links.hud->roundUI.get()) {
    // The row has no size of its own: it is a point offset by `waveProgress` from the middle of
    // the round element.
    GameObject& row = Element(round->gameObject(), "WaveProgress", {{0.5f, 0.5f}, g.waveProgress, {0, 0}});
    auto& pips = row.AddComponent<WaveProgress>();
    pips.rounds = &level.numberOfWaves;
    // The wave index is read as a count of cleared waves, so 2 stands for two done.
    pips.cleared = &level.currentWaveIndex;
    pips.waveStarted = &level.waveStarted;
    pips.pipSize = g.pipSize;
    pips.pipGap = g.pipGap;
    pips.done = g.pipDone;
    pips.current = g.pipCurrent;
    pips.ahead = g.pipAhead;
    out.waveProgress = &pips;
  }

  const HudElementContent& h = g.buildHint;
  GameObject& hintObject = Element(hud, "BuildHint", {h.anchor, h.position, h.size});
  RoundedImage(Element(hintObject, "Plate", {{0.5f, 0.5f}, {0, 0}, g.buildHintPlateSize}), g.buildHintPlate)
      .raycastTarget = false;
  // Starts empty; the wordings are handed to the hint below as `oneLeft` and `someLeft`.
  Engine::Text& hintText =
      RimmedLabel(Element(hintObject, "HintLine", {{0.5f, 0.5f}, {0, 0}, h.size}), "", h.fontSize,
                  g.buildHintColor, content.labelRimColor, content.labelRimDistance);
  hintObject.AddComponent<Engine::TweenAnimation>(h.clips);
  // Zero scale hides the hint while its object stays active.
  hintObject.transform().SetLocalScale(Vector3::zero());  // shown by the hint itself
  auto& hintElement = hintObject.AddComponent<SimpleUITweener>();
  auto& hint = hintObject.AddComponent<BuildGateHint>();
  hint.element = &hintElement;
  hint.label = &hintText;
  hint.gate = &level.hasSetMinimumTraps;
  hint.waveStarted = &level.waveStarted;
  hint.trapsBuilt = &level.trapsBuiltCounter;
  hint.minimumTraps = links.minimumTraps;
  hint.oneLeft = strings.buildOneTrap;
  hint.someLeft = strings.buildTraps;
  out.buildHint = &hint;

  // The level's banner, made with the scene: it plays, fades and removes itself.
  const BannerContent& b = g.levelStart;
  GameObject& banner = Element(hud, "LevelStartBanner", {{0.5f, 0.5f}, b.position, content.bannerSize});
  RimmedLabel(banner, "<b>" + FormatCount(strings.level, links.levelNumber) + "</b>", b.fontSize,
              Engine::Color::white(), content.labelRimColor, content.labelRimDistance)
      .font = kDisplayFont;
  // A level without a name shows only its number. The name is a child of the banner, so it is
  // removed along with it.
  if (!links.levelName.empty())
    RimmedLabel(Element(banner, "Name", {{0.5f, 0.5f}, g.levelNameOffset, content.bannerSize}),
                links.levelName, g.levelNameFontSize, Engine::Color::white(), content.labelRimColor,
                content.labelRimDistance)
        .font = kDisplayFont;
  banner.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;  // its fade takes the name along
  banner.AddComponent<Engine::TweenAnimation>(b.clips);
  // The lifetime has to cover the clips: 2 s against clips lasting 2.5 s would cut off the last
  // half second.
  banner.AddComponent<DestroyAfter>().lifetime = b.lifetime;
  (void)scene;
  return out;
}

}  // namespace Pitfray
