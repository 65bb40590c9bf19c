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
  c.resume = UiButtonOf(root["resume"], c.resume.fontSize);
  c.quit = UiButtonOf(root["quit"], c.quit.fontSize);
  c.shareAnalytics = UiButtonOf(root["shareAnalytics"], c.shareAnalytics.fontSize);
  for (const char* button : {"resume", "quit", "shareAnalytics"})
    if (root[button].String("text").empty()) root[button]["text"].Fail("must not be empty");
  return c;
}

}  // namespace Pitfray
