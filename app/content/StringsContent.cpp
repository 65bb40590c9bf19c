/*
 * Loads the player-facing texts section by section and puts numbers into them. Each text passes
 * through one helper that refuses an empty string or a lost placeholder, so a bad file fails at
 * load and not when a screen shows it. FormatCount later swaps the placeholders for numbers.
 */
#include "app/content/StringsContent.h"

#include "platform/content/ContentDocument.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentNode;

// A text that must not be empty and must hold each of `placeholders`.
std::string Text(const ContentNode& node, const std::string& field,
                 std::initializer_list<const char*> placeholders = {}) {
  const std::string text = node.String(field);
  if (text.empty()) node[field].Fail("must not be empty");
  // Only presence is checked: a placeholder may stand anywhere and more than once, as FormatCount
  // replaces each occurrence.
  for (const char* p : placeholders)
    if (text.find(p) == std::string::npos)
      node[field].Fail(std::string("must hold ") + p + ", where the number goes");
  return text;
}

}  // namespace

// A kind without a line gives a shared empty string. It is static so that the returned reference
// stays valid.
const std::string& StringsContent::CardDescription(TrapId id) const {
  static const std::string none;
  auto it = cardDescriptions.find(id);
  return it == cardDescriptions.end() ? none : it->second;
}

StringsContent LoadStringsContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/strings.json", "content/strings.json");
  const ContentNode root = doc.root();
  root.AllowOnly({"hud", "cards", "results", "pause", "settings"});
  StringsContent s;
  const ContentNode hud = root["hud"];
  hud.AllowOnly({"level", "coins", "buildOneTrap", "buildTraps"});
  s.level = Text(hud, "level", {"{0}"});
  s.coins = Text(hud, "coins");
  s.buildOneTrap = Text(hud, "buildOneTrap");
  s.buildTraps = Text(hud, "buildTraps", {"{0}"});
  // Drops the built-in lines, so a kind the file leaves out has no description instead of an old
  // default.
  s.cardDescriptions.clear();
  for (const auto& [name, text] : root["cards"].Members()) {
    auto id = ParseTrapId(name);
    if (!id || *id == TrapId::None) text.Fail("not a trap kind (Spinner, FirePit or ExplodingBarrel)");
    s.cardDescriptions[*id] = Text(root["cards"], name);
  }
  const ContentNode results = root["results"];
  results.AllowOnly({"coinsGained", "totalCoins", "kills", "time", "health"});
  s.coinsGained = Text(results, "coinsGained", {"{0}"});
  s.totalCoins = Text(results, "totalCoins");
  s.kills = Text(results, "kills", {"{0}"});
  s.time = Text(results, "time", {"{0}"});
  s.health = Text(results, "health", {"{0}"});
  const ContentNode pause = root["pause"];
  pause.AllowOnly({"restart", "quitQuestion", "quitYes", "quitNo"});
  s.restart = Text(pause, "restart");
  s.quitQuestion = Text(pause, "quitQuestion");
  s.quitYes = Text(pause, "quitYes");
  s.quitNo = Text(pause, "quitNo");
  const ContentNode settings = root["settings"];
  settings.AllowOnly({"title", "music", "effects", "sound", "shareAnalytics", "back"});
  s.settingsTitle = Text(settings, "title");
  s.settingsMusic = Text(settings, "music");
  s.settingsEffects = Text(settings, "effects");
  s.settingsSound = Text(settings, "sound");
  s.settingsShareAnalytics = Text(settings, "shareAnalytics");
  s.settingsBack = Text(settings, "back");
  return s;
}

std::string FormatCount(const std::string& text, int first, int second) {
  std::string out = text;
  for (auto [key, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
    for (size_t at; (at = out.find(key)) != std::string::npos;) out.replace(at, 3, std::to_string(value));
  return out;
}

}  // namespace Pitfray
