/*
 * Reads content/results.json into a ResultsContent: the next scene, the replay share, the coin
 * timing, the two screens' texts and the layout they share. ReadResultScreenTexts is also open to
 * other files that hold a screen in the same form.
 */
#include "app/content/ResultsContent.h"

#include <limits>

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentNode;

}  // namespace

ResultScreenTexts ReadResultScreenTexts(const ContentNode& node) {
  ResultScreenTexts t;
  t.title = node.String("title");
  // The subtitle may be left out and is then empty.
  t.subtitle = node.String("subtitle", "");
  t.coins = node.String("coins");
  if (t.coins.find("{0}") == std::string::npos)
    node["coins"].Fail("must hold {0}, where the coin total goes");
  t.continueLabel = node.String("continue");
  ContentNode color = node["color"];
  // Alpha has to be written out: three numbers fail here. Checking the shape first means the loop
  // below reads just the four entries that exist.
  if (!color.IsArray() || color.size() != 4) color.Fail("expected [r, g, b, a]");
  float rgba[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!color[i].IsNumber()) color[i].Fail("expected a number");
    rgba[i] = color[i].AsNumber();
    // Channels are fractions, not bytes: 0.5 passes, 128 fails.
    if (rgba[i] < 0.0f || rgba[i] > 1.0f) color[i].Fail("must be between 0 and 1");
  }
  t.color = Engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
  return t;
}

ResultsContent LoadResultsContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/results.json", "content/results.json");
  const ContentNode root = doc.root();
  ResultsContent c;
  c.nextScene = root.String("nextScene");
  // Scene names are matched exactly, including case, so "menu" fails.
  if (c.nextScene != "Menu" && c.nextScene != "Main" && c.nextScene != "Tutorial")
    root["nextScene"].Fail("must be \"Menu\", \"Main\" or \"Tutorial\"");
  // At 0 a replay pays nothing, at 1 it pays in full.
  c.replayCoinRate = root.Number("replayCoinRate", 0.0f, 1.0f);
  c.delayBeforeCoinTween = root.Seconds("delayBeforeCoinTween");
  c.coinTweenDuration = root.Seconds("coinTweenDuration");
  c.victory = ReadResultScreenTexts(root["victory"]);
  c.defeat = ReadResultScreenTexts(root["defeat"]);
  const ContentNode layout = root["layout"];
  c.layout.backdrop = ColorOf(layout, "backdrop");
  c.layout.title = UiTextOf(layout["title"]);
  c.layout.subtitle = UiTextOf(layout["subtitle"]);
  c.layout.coins = UiTextOf(layout["coins"]);
  const ContentNode button = layout["continue"];
  // Just the place and the font size are read here; the caption is each screen's own "continue"
  // text and the colour is the screen's.
  c.layout.continueButton.box = UiBoxOf(button);
  c.layout.continueButton.fontSize = Positive(button, "fontSize");
  c.layout.kills = UiTextOf(layout["kills"]);
  c.layout.time = UiTextOf(layout["time"]);
  c.layout.health = UiTextOf(layout["health"]);
  c.layout.totalLabel = UiTextOf(layout["totalLabel"]);
  c.layout.gained = UiTextOf(layout["gained"]);
  c.layout.coinIcon = UiBoxOf(layout["coinIcon"]);
  // The icon's colour sits in the same node as its box.
  c.layout.coinColor = ColorOf(layout["coinIcon"], "color");
  return c;
}

}  // namespace Pitfray
