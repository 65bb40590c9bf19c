#pragma once
#include <string>
#include <vector>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// The GDPR dialog: a dimmed screen, a panel with its title, the consent settings' text, the line
// that says how to withdraw (its "{0}" is the settings' switch, "{1}" the pause menu's button that
// opens the settings) and the continue button.
struct BootDialogContent {
  Engine::Color overlay{0.02f, 0.03f, 0.06f, 0.88f};
  UiBox panel{{0.5f, 0.5f}, {0, 60}, {960, 1240}};
  Engine::Color panelColor{0.12f, 0.14f, 0.2f};
  UiText title{"Your privacy", {{0.5f, 0.5f}, {0, 520}, {860, 110}}, 76};
  UiText text{"", {{0.5f, 0.5f}, {0, 90}, {840, 700}}, 40, {0.9f, 0.92f, 0.96f}};
  UiText withdraw{
      "You can stop sharing at any time: pause the game, open {1} and switch \"{0}\" off. Sharing stops at "
      "once, and what has not been sent yet is deleted.",
      {{0.5f, 0.5f}, {0, -305}, {840, 170}},
      36,
      {0.62f, 0.72f, 0.86f}};
  UiButton continueButton{"Continue", {{0.5f, 0.5f}, {0, -515}, {560, 150}}, 60, {0.2f, 0.55f, 0.95f}};
};

// content/boot.json: the loading screen, the GDPR dialog and the loader's waits and scenes.
struct BootContent {
  std::string tutorialScene = "Tutorial";
  std::string mainScene = "Main";
  float lastLoadingWait = 2.0f;  // seconds at 80 %
  float finalPause = 1.0f;       // seconds at 100 %
  Engine::Color background{0.07f, 0.08f, 0.11f};
  UiText title{"PITFRAY", {{0.5f, 0.5f}, {0, 380}, {1000, 220}}, 180, {1.0f, 0.78f, 0.28f}};
  UiText tagline{"Build traps. Throw axes. Hold the pit.",
                 {{0.5f, 0.5f}, {0, 220}, {1000, 90}},
                 48,
                 {0.62f, 0.72f, 0.86f}};
  // A row of the traps' pictures between the title and the bar.
  std::vector<std::string> icons{"trap_spinner", "trap_fire_pit", "trap_barrel"};
  UiBox iconBox{{0.5f, 0.5f}, {0, -80}, {150, 150}};  // the middle one's; the others beside it
  float iconGap = 80;
  Engine::Color iconColor{0.33f, 0.4f, 0.53f};
  UiBox bar{{0.5f, 0.5f}, {0, -520}, {760, 44}};
  Engine::Color barBack{0.16f, 0.18f, 0.25f};
  Engine::Color barFill{0.25f, 0.8f, 0.95f};
  float barMargin = 6;  // between the back's edge and the fill
  UiText progress{"", {{0.5f, 0.5f}, {0, -610}, {400, 80}}, 48};
  BootDialogContent dialog;
};

// Throws ContentError naming the file, the field and the reason.
BootContent LoadBootContent(const std::string& dir);

}  // namespace Pitfray
