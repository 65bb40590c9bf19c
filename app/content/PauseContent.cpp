/*
 * Reads content/pause.json into a PauseContent: the overlay and title, the button column, then the
 * question asked before quitting. A value that breaks a rule ends the load with an error, so the
 * caller never gets a half-filled layout.
 */
#include "app/content/PauseContent.h"

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {

using Engine::ContentDocument;
using Engine::ContentNode;

PauseContent LoadPauseContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/pause.json", "content/pause.json");
  const ContentNode root = doc.root();
  PauseContent c;
  c.overlayColor = ColorOf(root, "overlayColor");
  c.title = UiTextOf(root["title"]);
  const ContentNode column = root["column"];
  c.columnTop = column.Number("top");
  // The gap may be 0, which makes the buttons touch, but not negative, which would let them
  // overlap.
  c.columnGap = NonNegative(column, "gap");
  c.resume = UiButtonOf(root["resume"], c.resume.fontSize);
  c.restart = UiButtonOf(root["restart"], c.restart.fontSize);
  c.quit = UiButtonOf(root["quit"], c.quit.fontSize);
  c.settings = UiButtonOf(root["settings"], c.settings.fontSize);
  // "restart" is not in this list, so an empty caption for it gets past this check; its default
  // caption is empty too.
  for (const char* button : {"resume", "quit", "settings"})
    if (root[button].String("text").empty()) root[button]["text"].Fail("must not be empty");
  const ContentNode q = root["quitQuestion"];
  c.quitQuestion.backdrop = ColorOf(q, "backdrop");
  c.quitQuestion.panelColor = ColorOf(q, "panelColor");
  c.quitQuestion.panel = UiBoxOf(q["panel"]);
  c.quitQuestion.question = UiTextOf(q["question"]);
  c.quitQuestion.yes = UiButtonOf(q["yes"], c.quitQuestion.yes.fontSize);
  c.quitQuestion.no = UiButtonOf(q["no"], c.quitQuestion.no.fontSize);
  return c;
}

}  // namespace Pitfray
