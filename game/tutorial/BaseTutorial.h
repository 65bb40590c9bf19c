#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pitfray {

namespace Analytics {
class GameAnalytics;
}

class TutorialHUD_UI;

// One tutorial of the tutorial level, started by the sequencer at its wave break: it shows its
// texts in the narrator's bubble, switches to the instruction panel when the player has to act,
// watches for the action and reports its begin and completion to analytics.
class BaseTutorial : public Engine::Component {
 public:
  // One text of a tutorial.
  struct TextData {
    std::string flavorText;
    float delay = 0.0f;          // seconds the text stays before the tutorial moves on
    bool skippable = false;      // a click on it may skip to the next text
    bool isSpeechBubble = true;  // not read by the tutorials
  };

  Engine::Ref<TutorialHUD_UI> hudUI;
  Analytics::GameAnalytics* analytics = nullptr;
  std::string tutorialProperty;  // this tutorial's analytics property ("Tutorial_FirstTrapPlaced")

  virtual void SetUpTutorial() = 0;
  virtual void SendTutorialCompletedAnalytics();
  virtual void CompleteTutorial();
  // A click on the tutorial text.
  virtual void NextStep() = 0;
  void SendTutorialBeginAnalytics();

 protected:
  // Text `index` of `data` in the instruction panel, or typed out in the speech bubble. An index
  // past the texts (content refuses such tutorials) shows nothing, so the script still ends.
  void ShowText(const std::vector<TextData>& data, int index, bool instruction);
  static float DelayOf(const std::vector<TextData>& data, int index);
  static bool IsSkippable(const std::vector<TextData>& data, int index);
};

}  // namespace Pitfray
