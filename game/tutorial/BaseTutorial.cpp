/*
 * Gives the concrete tutorials their common parts: analytics reports, and text lookup by index
 * that tolerates a bad index. ShowText, DelayOf and IsSkippable all go through At, so they agree
 * on which indices exist.
 */
#include "game/tutorial/BaseTutorial.h"

#include "framework/logging/DevLog.h"
#include "game/analytics/GameAnalytics.h"
#include "game/tutorial/TutorialHUD_UI.h"

namespace Pitfray {
namespace {

const BaseTutorial::TextData* At(const std::vector<BaseTutorial::TextData>& data, int index) {
  // With two texts, 0 and 1 pass while -1 and 2 give null.
  if (index < 0 || static_cast<size_t>(index) >= data.size()) return nullptr;
  return &data[static_cast<size_t>(index)];
}

}  // namespace

void BaseTutorial::SendTutorialBeginAnalytics() {
  if (analytics) analytics->SendTutorialBegin(tutorialProperty);
}

void BaseTutorial::SendTutorialCompletedAnalytics() {
  if (analytics) analytics->SendTutorialFinished(tutorialProperty);
}

// The base step only reports completion; an override has to call it, or send the report itself, to
// keep that.
void BaseTutorial::CompleteTutorial() {
  SendTutorialCompletedAnalytics();
}

void BaseTutorial::ShowText(const std::vector<TextData>& data, int index, bool instruction) {
  const TextData* text = At(data, index);
  if (!text) {
    Korvelsoft::DevLog::LogError("Game", "A tutorial has no text " + std::to_string(index));
    return;
  }
  if (TutorialHUD_UI* hud = hudUI.get()) hud->SetTutorialText(text->flavorText, instruction);
}

float BaseTutorial::DelayOf(const std::vector<TextData>& data, int index) {
  const TextData* text = At(data, index);
  return text ? text->delay : 0.0f;
}

bool BaseTutorial::IsSkippable(const std::vector<TextData>& data, int index) {
  const TextData* text = At(data, index);
  return text && text->skippable;
}

}  // namespace Pitfray
