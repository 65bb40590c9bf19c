#pragma once
#include <string>

#include "app/content/UiLayoutContent.h"
#include "platform/content/ContentNode.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// content/results.json: the victory and defeat screens.
struct ResultScreenTexts {
  std::string title;
  std::string subtitle;       // "{0}" the round the level ended in, "{1}" its number of rounds
  std::string coins = "{0}";  // "{0}" is the coin total
  std::string continueLabel;
  Engine::Color color = Engine::Color::white();
};

// Where the parts of both screens go; the texts and the screen's colour are the screen's own.
struct ResultsLayout {
  Engine::Color backdrop{0.02f, 0.03f, 0.06f, 0.78f};
  UiText title, subtitle, coins;  // the title in the screen's colour
  UiButton continueButton;        // in the screen's colour
  // The level's numbers and the coin labels; their texts are content/strings.json's.
  UiText kills, time, health;
  UiText totalLabel;  // over the coin total
  UiText gained;      // "+N" beside it
  UiBox coinIcon;
  Engine::Color coinColor{1.0f, 0.8f, 0.2f};
};

struct ResultsContent {
  // The scene the continue button fades into: the main menu, from which the next level is played.
  std::string nextScene = "Menu";
  // The share of a replayed level's coins that is paid again, 0 to 1.
  float replayCoinRate = 0.5f;
  float delayBeforeCoinTween = 2.0f;
  float coinTweenDuration = 2.0f;
  ResultScreenTexts victory;
  ResultScreenTexts defeat;
  ResultsLayout layout;
};

// Throws ContentError naming the file, the field and the reason.
ResultsContent LoadResultsContent(const std::string& dir);
// One screen's texts and colour, as results.json writes them (the tutorial has its own).
ResultScreenTexts ReadResultScreenTexts(const Engine::ContentNode& node);

}  // namespace Pitfray
