/*
 * Fills the labels of a result screen once, when the component starts, from shared counters, the
 * level clock and the hero's health. A label that isn't set is skipped, so a screen can show just
 * some of them.
 */
#include "app/scenes/ResultStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/content/StringsContent.h"
#include "game/combat/HealthComponent.h"
#include "game/shared/TimeSystem.h"
#include "platform/ui/Text.h"

namespace Pitfray {

std::string ResultStats::Clock(float seconds) {
  // Rounds down and stops at zero: 125.9 becomes 125 and reads "2:05". Minutes don't roll over
  // into hours, so 3600 reads "60:00".
  const int whole = static_cast<int>(std::max(0.0f, std::floor(seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

void ResultStats::Start() {
  auto fill = [](const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.get()) t->text = text;
  };
  fill(kills, FormatCount(killsText, enemiesKilled.Value()));
  // The level clock counts from the level's creation; the screen shows when the level ended.
  std::string clock = Clock(TimeSystem::CurrentTime);
  std::string timeLine = timeText;
  if (size_t at = timeLine.find("{0}"); at != std::string::npos) timeLine.replace(at, 3, clock);
  fill(time, timeLine);
  const HealthComponent* h = hero.get();
  // With no hero left, health reads 0, as it does for a value below zero.
  fill(health, FormatCount(healthText, h ? std::max(0, h->value) : 0));
  fill(gained, FormatCount(gainedText, coinsGained.Value()));
  if (Engine::Text* t = subtitle.get()) t->text = FormatCount(t->text, round.Value(), rounds.Value());
}

}  // namespace Pitfray
