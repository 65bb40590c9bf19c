/*
 * Turns the tutorial's JSON into one TutorialContent and refuses it at load time when its parts
 * would not work together. The arena and level are read first, since spawn positions, build points
 * and the player's start are measured against that arena. The HUD follows, because its typing
 * speed decides how long a speech text has to stay, and then the three scripts pass through the
 * shared TextsOf. Build points and the player's start arrive already loaded, so a change to the
 * arena here can make those fail.
 */
#include "app/content/TutorialContent.h"

#include <algorithm>
#include <cmath>

#include "app/content/ContentFields.h"
#include "app/content/PlayerContent.h"
#include "app/content/TrapsContent.h"
#include "game/analytics/AnalyticsNames.h"
#include "platform/content/ContentDocument.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentError;
using Engine::ContentNode;
using Names = Analytics::AnalyticsNames;

constexpr const char* kFile = "content/tutorial.json";
constexpr float kLongestDelay = 120.0f;  // seconds a text may stay

// The names the game's analytics know for tutorial steps.
std::string PropertyOf(const ContentNode& node, const char* field) {
  // Step names in the content are held against this fixed list, so a new one has to be added here
  // as well.
  static const char* const known[] = {
      Names::TUTORIAL_FIRSTTRAPPLACED,   Names::TUTORIAL_SECONDTRAPPLACED,       Names::TUTORIAL_TRAPREMOVED,
      Names::TUTORIAL_TRAPREPLACED,      Names::TUTORIAL_TRAPSLISTBUTTONPRESSED, Names::TUTORIAL_TRAPUPGRADED,
      Names::TUTORIAL_UPGRADINGCONFIRMED};
  const std::string name = node.String(field);
  for (const char* k : known)
    if (name == k) return name;
  std::string list;
  for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
  // No return follows, so the function relies on Fail not coming back.
  node[field].Fail("'" + name + "' is no tutorial name of the game's analytics (" + list + ")");
}

// Seconds the typewriter takes to show the whole text, markup included.
float TypingSeconds(const std::string& text, float characterDelay) {
  // A character outside Unicode's basic plane counts as two units. 40 units at 0.035 s each take
  // 1.4 s.
  return static_cast<float>(Engine::Text::Utf16Length(text)) * characterDelay;
}

// The texts of a script. Texts at and after `firstAction` are the player's instructions and the
// closing text: a click must not skip them, or the script would run one text ahead of itself.
// Speech texts (all but the instructions) must stay until they are typed out.
std::vector<TutorialText> TextsOf(const ContentNode& list, size_t count, size_t firstAction,
                                  size_t instructions, float characterDelay, const std::string& why) {
  const std::vector<ContentNode> items = list.Items(false);
  // The count must match before any text is read, because a text's index alone decides its role
  // below.
  if (items.size() != count)
    list.Fail("holds " + std::to_string(items.size()) + " texts; the script uses exactly " +
              std::to_string(count) + " (" + why + ")");
  std::vector<TutorialText> texts;
  for (size_t i = 0; i < items.size(); ++i) {
    const ContentNode& item = items[i];
    // All fields but flavorText may be left out and then take a default, so a misspelt one would
    // otherwise go unnoticed.
    item.AllowOnly({"flavorText", "delay", "skippable", "isSpeechBubble"});
    TutorialText t;
    t.flavorText = item.String("flavorText");
    if (t.flavorText.empty()) item["flavorText"].Fail("must not be empty");
    // A missing delay counts as 0. An instruction may have that, but a speech text then fails the
    // typing check below unless characterDelay is 0 too.
    t.delay = item.Has("delay") ? item.Number("delay", 0.0f, kLongestDelay) : 0.0f;
    t.skippable = item.Bool("skippable", false);
    t.isSpeechBubble = item.Bool("isSpeechBubble", true);
    // With 4 steps and 2 instructions, texts 0 to 3 are narration, 4 and 5 are instructions and 6
    // is the closing text. That last one is an action but no instruction, so it may not be
    // skippable and must still last until it is typed out.
    const bool action = i >= firstAction;
    const bool instruction = action && i < firstAction + instructions;
    if (action && t.skippable)
      item["skippable"].Fail(
          "an instruction or closing text must not be skippable: a click would shift the script");
    if (!instruction) {
      // The delay is capped at 120 s, so at 0.035 s a unit a speech text of more than 3428 units
      // cannot pass.
      const float typing = TypingSeconds(t.flavorText, characterDelay);
      if (t.delay < typing)
        item["delay"].Fail("the text is gone before it is typed out (" + std::to_string(typing) + " s)");
    }
    texts.push_back(std::move(t));
  }
  return texts;
}

void ReadScript(const ContentNode& node, TutorialScriptContent& script) {
  script.initialDelay = node.Number("initialDelay", 0.0f, kLongestDelay);
  // The lower bound matters: callers cast this to size_t, where a negative number would become a
  // huge text count. With 0 the script has no narration and starts at its first instruction.
  script.stepsBeforeActionNeeded = node.Integer("stepsBeforeActionNeeded", 0, 20);
}

void RequireInside(const ArenaContent& arena, Engine::Vector3 p, const char* file, const std::string& path) {
  // Half a unit inside the walls: a spot in the wall cannot be stood on.
  const float margin = 0.5f;
  // The arena is centred on the origin and height is ignored. For a width of 20, x may run from
  // -9.5 to 9.5, both ends included.
  if (std::fabs(p.x) > arena.width / 2 - margin || std::fabs(p.z) > arena.depth / 2 - margin)
    throw ContentError(file, path, "outside the tutorial arena (content/tutorial.json: arena)");
}

}  // namespace

TutorialContent LoadTutorialContent(const std::string& dir, const LevelContent& level,
                                    const TrapsContent& traps, const PlayerContent& player) {
  const ContentDocument doc = ContentDocument::Load(dir + "/tutorial.json", kFile);
  const ContentNode root = doc.root();
  TutorialContent c;
  c.arena = ReadArena(root["arena"]);
  const ContentNode levelNode = root["level"];
  // The enemies come from the level content passed in, not from the tutorial's own JSON.
  c.level = ReadLevelData(levelNode, level.enemies);
  if (c.level.waves.size() < 3)
    levelNode["waves"].Fail(
        "needs at least three waves: the end tutorial starts when the second ends, and only a wave that "
        "another follows raises a wave end");
  for (size_t i = 0; i < c.level.spawnLocations.size(); ++i)
    RequireInside(c.arena, c.level.spawnLocations[i], kFile,
                  "level.spawnLocations[" + std::to_string(i) + "]");
  // The error names the file that holds the point, although the arena it is measured against is
  // the tutorial's.
  for (size_t i = 0; i < traps.tutorialPoints.size(); ++i)
    RequireInside(c.arena, traps.tutorialPoints[i].triggerPosition, "content/buildpoints.json",
                  "tutorial[" + std::to_string(i) + "].triggerPosition");
  RequireInside(c.arena, player.player.startPosition, "content/player.json", "player.startPosition");

  const ContentNode hud = root["hud"];
  TutorialHudContent& h = c.hud;
  // Has to be read before the scripts, as TextsOf works out typing times from it. At 0 the typing
  // time is 0 and any delay passes.
  h.characterDelay = hud.Number("characterDelay", 0.0f, 1.0f);
  const ContentNode bubble = hud["bubble"];
  h.bubble = UiBoxOf(bubble);
  h.bubbleColor = ColorOf(bubble, "color");
  h.narrator = UiTextOf(bubble["narrator"]);
  h.speech = UiTextOf(bubble["speech"]);
  h.bubbleClips = Engine::TweenClip::ReadList(bubble["clips"]);
  const ContentNode panel = hud["panel"];
  h.panel = UiBoxOf(panel);
  h.panelColor = ColorOf(panel, "color");
  h.instruction = UiTextOf(panel["instruction"]);
  h.panelClips = Engine::TweenClip::ReadList(panel["clips"]);
  // Both lists are searched for both clips, by exact name including case, so a missing one is
  // reported at load and against the right node.
  for (const auto& [node, clips] : {std::pair{bubble, &h.bubbleClips}, std::pair{panel, &h.panelClips}})
    for (const char* name : {"Show", "Hide"})
      if (std::none_of(clips->begin(), clips->end(),
                       [&](const Engine::TweenClip& clip) { return clip.name == name; }))
        node["clips"].Fail(std::string("needs a \"") + name + "\" clip");
  const ContentNode focus = hud["timerFocus"];
  h.timerFocus = UiBoxOf(focus);
  h.timerFocusColor = ColorOf(focus, "color");

  const ContentNode build = root["buildTrap"];
  ReadScript(build, c.buildTrap);
  c.buildTrap.tutorialProperty = PropertyOf(build, "tutorialProperty");
  c.buildTrap.trapPointToEnable = build.Integer("trapPointToEnable");
  RequireTutorialBuildPoint(traps, build["trapPointToEnable"], c.buildTrap.trapPointToEnable);
  const size_t buildSteps = static_cast<size_t>(c.buildTrap.stepsBeforeActionNeeded);
  // The 3 are two instructions and the closing text: 4 steps need 7 texts, with the instructions
  // at indices 4 and 5.
  c.buildTrap.texts =
      TextsOf(build["texts"], buildSteps + 3, buildSteps, 2, h.characterDelay,
              "stepsBeforeActionNeeded narration texts, the instruction to step on the point, "
              "the one to choose a trap and a closing text");

  const ContentNode replace = root["replaceTrap"];
  ReadScript(replace, c.replaceTrap);
  c.replaceTrap.tutorialProperty = PropertyOf(replace, "tutorialProperty");
  c.replaceTrap.trapRemovedProperty = PropertyOf(replace, "trapRemovedProperty");
  const size_t replaceSteps = static_cast<size_t>(c.replaceTrap.stepsBeforeActionNeeded);
  // One instruction and a closing text here, so 4 steps need 6 texts.
  c.replaceTrap.texts =
      TextsOf(replace["texts"], replaceSteps + 2, replaceSteps, 1, h.characterDelay,
              "stepsBeforeActionNeeded narration texts, the instruction to step on a point and "
              "a closing text");

  const ContentNode end = root["end"];
  // ReadScript is not used here because it would also ask for stepsBeforeActionNeeded, which this
  // script does not have.
  c.end.initialDelay = end.Number("initialDelay", 0.0f, kLongestDelay);
  const ContentNode endTexts = end["texts"];
  // The list's own size is passed as the expected count, so this script may have any number of
  // texts that TextsOf accepts.
  const size_t endCount = endTexts.Items(false).size();
  // None is an instruction; none may be skipped, as the end tutorial ignores clicks.
  c.end.texts = TextsOf(endTexts, endCount, 0, 0, h.characterDelay, "its closing texts");
  // Replaces the struct's default of 4, which would not fit a script without action steps.
  c.end.stepsBeforeActionNeeded = 0;

  c.victory = ReadResultScreenTexts(root["victory"]);
  c.defeat = ReadResultScreenTexts(root["defeat"]);
  return c;
}

}  // namespace Pitfray
