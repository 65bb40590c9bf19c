#include "app/scenes/TutorialHudAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/tutorial/TutorialHUD_UI.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;
using Engine::Vector3;

namespace {

// A rounded panel that scales in on "Show" and out on "Hide"; closed at first.
SimpleUITweener& Bubble(GameObject& parent, const char* name, const UiBox& box, Engine::Color color,
                        const std::vector<Engine::TweenClip>& clips) {
  GameObject& go = Element(parent, name, box);
  go.transform().SetLocalScale(Vector3::zero());
  RoundedImage(go, color);
  go.AddComponent<Engine::TweenAnimation>(clips);
  return go.AddComponent<SimpleUITweener>();
}

}  // namespace

void BuildTutorialHud(TutorialHUD_UI& hud, const TutorialHudContent& c, Engine::GameEvent& clicked) {
  GameObject& root = hud.gameObject();
  hud.characterDelay = c.characterDelay;
  hud.clickOnTutorialEvent = &clicked;

  // Under the countdown, so the timer's figures stay on top of it.
  GameObject& focus = Element(root, "TimerFocus", c.timerFocus);
  auto& frame = focus.AddComponent<Engine::Image>();
  frame.sprite = "panel_frame";
  frame.type = Engine::Image::Type::Sliced;
  frame.color = c.timerFocusColor;
  frame.raycastTarget = false;
  focus.transform().SetAsFirstSibling();
  focus.SetActive(false);
  hud.timerFocus = &focus;

  SimpleUITweener& bubble = Bubble(root, "SpeechBubble", c.bubble, c.bubbleColor, c.bubbleClips);
  hud.narratorBubble = &bubble;
  TextElement(bubble.gameObject(), "Narrator", c.narrator);
  Engine::Text& speech = TextElement(bubble.gameObject(), "Speech", c.speech);
  speech.alignment = Engine::Text::Alignment::MiddleLeft;
  hud.tutorialText = &speech;
  // The whole bubble is the text's button: a tap anywhere on it counts.
  auto& button = bubble.gameObject().AddComponent<Engine::Button>();
  button.targetGraphic = bubble.gameObject().GetComponent<Engine::Image>();
  hud.textButton = &button;

  SimpleUITweener& panel = Bubble(root, "InstructionPanel", c.panel, c.panelColor, c.panelClips);
  // It only tells: presses go through to the joystick beneath.
  panel.gameObject().GetComponent<Engine::Image>()->raycastTarget = false;
  hud.instructionBubble = &panel;
  hud.instructionText = &TextElement(panel.gameObject(), "Instruction", c.instruction);

  // The tutorial HUD leaves the coin counter and the round display to nobody: closed they stay.
  if (hud.goldCounter) hud.goldCounter->transform().SetLocalScale(Vector3::zero());
  if (hud.roundUI) hud.roundUI->transform().SetLocalScale(Vector3::zero());
}

}  // namespace Pitfray
