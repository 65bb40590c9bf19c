#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Pitfray {

// content/results.json: the victory and defeat screens.
struct ResultScreenTexts {
  std::string title;
  std::string subtitle;
  std::string coins = "{0}";  // "{0}" is the coin total
  std::string continueLabel;
  Engine::Color color = Engine::Color::white();
};

struct ResultsContent {
  // The scene the continue button fades into; the level index decides which level it plays.
  std::string nextScene = "Main";
  float delayBeforeCoinTween = 2.0f;
  float coinTweenDuration = 2.0f;
  ResultScreenTexts victory;
  ResultScreenTexts defeat;
};

// Throws ContentError naming the file, the field and the reason.
ResultsContent LoadResultsContent(const std::string& dir);

}  // namespace Pitfray
