#pragma once
#include <string>
#include <vector>

#include "app/content/LevelContent.h"
#include "app/content/ResultsContent.h"
#include "app/content/UiLayoutContent.h"
#include "game/tutorial/BaseTutorial.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenClip.h"

namespace Pitfray {

struct PlayerContent;
struct TrapsContent;

using TutorialText = BaseTutorial::TextData;

// The narrator's speech bubble, the instruction panel and the highlight around the countdown.
struct TutorialHudContent {
  float characterDelay = 0.035f;  // seconds between two typed characters
  UiBox bubble{{0.5f, 1.0f}, {0, -460}, {1000, 340}};
  Engine::Color bubbleColor{0.96f, 0.93f, 0.84f, 0.97f};
  UiText narrator{"PITMASTER", {{0.5f, 1.0f}, {0, -40}, {900, 56}}, 40, {0.62f, 0.36f, 0.12f}};
  UiText speech{"", {{0.5f, 0.5f}, {0, -28}, {900, 250}}, 46, {0.12f, 0.1f, 0.08f}};
  std::vector<Engine::TweenClip> bubbleClips;
  UiBox panel{{0.5f, 1.0f}, {0, -400}, {1000, 200}};
  Engine::Color panelColor{0.1f, 0.35f, 0.45f, 0.94f};
  UiText instruction{"", {{0.5f, 0.5f}, {0, 0}, {920, 180}}, 46};
  std::vector<Engine::TweenClip> panelClips;
  UiBox timerFocus{{0.5f, 1.0f}, {0, -200}, {300, 130}};
  Engine::Color timerFocusColor{1.0f, 0.8f, 0.25f};
};

// A tutorial's script: its analytics property, the wait before its first text and its texts.
struct TutorialScriptContent {
  std::string tutorialProperty;
  float initialDelay = 1.0f;
  int stepsBeforeActionNeeded = 4;
  std::vector<TutorialText> texts;
};

struct BuildTrapTutorialContent : TutorialScriptContent {
  int trapPointToEnable = 0;  // a point of buildpoints.json's tutorial list
};

struct ReplaceTrapTutorialContent : TutorialScriptContent {
  std::string trapRemovedProperty = "Tutorial_TrapRemoved";
};

// content/tutorial.json: the tutorial level (its arena, spawn positions and waves; its build
// points are buildpoints.json's "tutorial"), the three tutorials, their HUD and result texts.
struct TutorialContent {
  ArenaContent arena;
  LevelData level;
  TutorialHudContent hud;
  BuildTrapTutorialContent buildTrap;
  ReplaceTrapTutorialContent replaceTrap;
  TutorialScriptContent end;  // its steps are not read: every text is narration
  ResultScreenTexts victory;
  ResultScreenTexts defeat;
};

// Throws ContentError naming the file, the field and the reason: besides malformed fields, a
// level of fewer than three waves (the end tutorial starts at the second wave's end, which must be
// followed by another), a script with a text count other than its steps need, a skippable action
// text, a text gone before it is typed out, a property name that is no tutorial name of the
// game's analytics, a trapPointToEnable that is no tutorial build point, and a spawn position,
// build point or player start outside the arena.
TutorialContent LoadTutorialContent(const std::string& dir, const LevelContent& level,
                                    const TrapsContent& traps, const PlayerContent& player);

}  // namespace Pitfray
