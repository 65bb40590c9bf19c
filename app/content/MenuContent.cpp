/*
 * Reads content/menu.json into a MenuContent, checking values as it goes, so the first bad one
 * ends the load with an error. LoadMenuContent reads the main menu itself and hands the
 * "upgradeScreen" node to UpgradeScreenOf; both read their coin total through CoinsOf. The upgrade
 * screen's labels are checked against the numbers the trap code reports, so a number added to a
 * trap kind also needs an entry in the file.
 */
#include "app/content/MenuContent.h"

#include "app/content/ContentFields.h"
#include "game/traps/TrapUpgradeStat.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {

using Engine::ContentDocument;
using Engine::ContentNode;

namespace {

MenuCoinsLayout CoinsOf(const ContentNode& node) {
  MenuCoinsLayout c;
  c.icon = UiBoxOf(node["icon"]);
  c.iconColor = ColorOf(node, "iconColor");
  c.total = UiTextOf(node["total"]);
  return c;
}

// Returns the text of a field and fails on an empty one. Some callers drop the result and use it
// only as a check on a button already read.
std::string NonEmpty(const ContentNode& node, const std::string& field) {
  std::string text = node.String(field);
  if (text.empty()) node[field].Fail("must not be empty");
  return text;
}

// Every number a trap kind lists must have its label: the screen would show a row without one.
void RequireEveryStat(const ContentNode& node, const std::map<std::string, MenuStatContent>& stats) {
  // Only the names matter here, so default trap data stands in for both arguments. A name that
  // several kinds share is looked up more than once, which does no harm. Entries in the file that
  // no trap kind uses are not rejected.
  std::vector<TrapUpgradeStat> all = UpgradeStatsOf(SpinnerTrapData{}, SpinnerTrapData{});
  for (auto more : {UpgradeStatsOf(FirePitTrapData{}, FirePitTrapData{}),
                    UpgradeStatsOf(ExplodingBarrelTrapData{}, ExplodingBarrelTrapData{})})
    all.insert(all.end(), more.begin(), more.end());
  for (const TrapUpgradeStat& stat : all)
    if (!stats.contains(stat.name)) node.Fail("no entry for the number \"" + stat.name + "\"");
}

UpgradeScreenContent UpgradeScreenOf(const ContentNode& u) {
  UpgradeScreenContent c;
  c.backdrop = ColorOf(u, "backdrop");
  c.title = UiTextOf(u["title"]);
  c.coins = CoinsOf(u["coins"]);
  // The font size passed in is the struct's own default, read before the assignment replaces the
  // button.
  c.close = UiButtonOf(u["close"], c.close.fontSize);
  NonEmpty(u["close"], "text");
  const ContentNode cards = u["cards"];
  c.cardsTop = cards.Number("top");
  c.cardGap = NonNegative(cards, "gap");
  c.cardSize = Vector2Of(cards, "size");
  // Written as a negated "greater than" so that a NaN side fails too; a zero width or height fails
  // as well.
  if (!(c.cardSize.x > 0 && c.cardSize.y > 0)) cards["size"].Fail("both sides must be greater than 0");
  c.cardColor = ColorOf(cards, "color");
  c.icon = UiBoxOf(cards["icon"]);
  c.name = UiTextOf(cards["name"]);
  c.level = UiTextOf(cards["level"]);
  const ContentNode rows = cards["rows"];
  c.rowsTop = rows.Number("top");
  c.rowStep = Positive(rows, "step");
  c.rowLabel = UiTextOf(rows["label"]);
  c.rowCurrent = UiTextOf(rows["current"]);
  c.rowArrow = UiTextOf(rows["arrow"]);
  c.rowNext = UiTextOf(rows["next"]);
  c.buy = UiButtonOf(cards["buy"], c.buy.fontSize);
  c.buyDisabledColor = ColorOf(cards, "buyDisabledColor");
  c.buyDisabledTextColor = ColorOf(cards, "buyDisabledTextColor");
  c.levelText = NonEmpty(u, "levelText");
  c.costText = NonEmpty(u, "costText");
  c.lastLevelText = NonEmpty(u, "lastLevelText");
  c.changedColor = ColorOf(u, "changedColor");
  c.unchangedColor = ColorOf(u, "unchangedColor");
  const ContentNode stats = u["stats"];
  if (!stats.IsObject()) stats.Fail("must be an object");
  // Without a "format" the value stands alone: "{0}" writes just the number, while "{0:0.0} s"
  // adds a decimal and a unit.
  for (const auto& [name, stat] : stats.Members())
    c.stats[name] = MenuStatContent{NonEmpty(stat, "label"), stat.String("format", "{0}")};
  // Must come after the loop above, since it looks the names up in the filled map.
  RequireEveryStat(stats, c.stats);
  return c;
}

}  // namespace

MenuContent LoadMenuContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/menu.json", "content/menu.json");
  const ContentNode root = doc.root();
  MenuContent c;
  c.gameScene = root.String("gameScene");
  // The field has to be present, yet "Main" is the one value accepted.
  if (c.gameScene != "Main") root["gameScene"].Fail("must be \"Main\"");
  c.background = ColorOf(root, "background");
  c.title = UiTextOf(root["title"]);
  c.coins = CoinsOf(root["coins"]);
  c.play = UiButtonOf(root["play"], c.play.fontSize);
  c.playLevel = UiTextOf(root["playLevel"]);
  // The level's number replaces "{0}": "Level {0}" passes, while a plain "Level" fails because it
  // would read the same for each level.
  if (c.playLevel.text.find("{0}") == std::string::npos) root["playLevel"]["text"].Fail("must hold \"{0}\"");
  c.upgrade = UiButtonOf(root["upgrade"], c.upgrade.fontSize);
  c.settings = UiButtonOf(root["settings"], c.settings.fontSize);
  for (const char* button : {"play", "upgrade", "settings"}) NonEmpty(root[button], "text");
  const ContentNode replays = root["replays"];
  c.replayTitle = UiTextOf(replays["title"]);
  c.replay = UiButtonOf(replays["button"], c.replay.fontSize);
  c.replayColumns = replays.Integer("columns", 1, 20);
  c.replayTop = replays.Number("top");
  c.replayGap = NonNegative(replays, "gap");
  c.upgradeScreen = UpgradeScreenOf(root["upgradeScreen"]);
  return c;
}

}  // namespace Pitfray
