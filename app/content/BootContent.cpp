/*
 * Reads the boot file into a BootContent from top to bottom: scenes and waits, then the loading
 * screen, then the dialog. Each value is checked as it is read, and a failed check is reported on
 * the node at fault, so the error can name the field.
 */
#include "app/content/BootContent.h"

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {

using Engine::ContentDocument;
using Engine::ContentNode;

namespace {

constexpr float kLongestWait = 60.0f;  // seconds: a loading screen, not a pause

// The file has to hold exactly the expected name; the field cannot redirect the loader to another
// scene.
std::string SceneOf(const ContentNode& root, const char* field, const char* expected) {
  const std::string scene = root.String(field);
  if (scene != expected) root[field].Fail(std::string("must be \"") + expected + "\"");
  return scene;
}

// For texts that must show something. The tagline, the progress and the dialog's text go through
// UiTextOf directly, without this demand.
UiText NamedText(const ContentNode& node) {
  UiText text = UiTextOf(node);
  if (text.text.empty()) node["text"].Fail("must not be empty");
  return text;
}

}  // namespace

BootContent LoadBootContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/boot.json", "content/boot.json");
  const ContentNode root = doc.root();
  BootContent c;
  c.tutorialScene = SceneOf(root, "tutorialScene", "Tutorial");
  c.mainScene = SceneOf(root, "mainScene", "Main");
  c.lastLoadingWait = root.Number("lastLoadingWait", 0.0f, kLongestWait);
  c.finalPause = root.Number("finalPause", 0.0f, kLongestWait);
  const ContentNode screen = root["screen"];
  c.background = ColorOf(screen, "background");
  c.title = NamedText(screen["title"]);
  c.tagline = UiTextOf(screen["tagline"]);
  const ContentNode icons = screen["icons"];
  // Drops the default icons, so the file's list replaces them instead of adding to them.
  c.icons.clear();
  for (const ContentNode& icon : icons["sprites"].Items()) c.icons.push_back(icon.AsString());
  c.iconBox = UiBoxOf(icons);
  c.iconGap = NonNegative(icons, "gap");
  c.iconColor = ColorOf(icons, "color");
  const ContentNode bar = screen["bar"];
  c.bar = UiBoxOf(bar);
  c.barBack = ColorOf(bar, "back");
  c.barFill = ColorOf(bar, "fill");
  c.barMargin = NonNegative(bar, "margin");
  // The margin is taken off at top and bottom: a height of 44 with a margin of 6 leaves 32, while
  // a margin of 22 leaves nothing and fails.
  if (2 * c.barMargin >= c.bar.size.y) bar["margin"].Fail("leaves no room for the fill");
  c.progress = UiTextOf(screen["progress"]);

  const ContentNode d = root["dialog"];
  BootDialogContent& dialog = c.dialog;
  dialog.overlay = ColorOf(d, "overlay");
  dialog.panel = UiBoxOf(d["panel"]);
  dialog.panelColor = ColorOf(d["panel"], "color");
  dialog.title = NamedText(d["title"]);
  dialog.text = UiTextOf(d["text"]);
  dialog.withdraw = NamedText(d["withdraw"]);
  // Only {0} is demanded here; a text without {1} passes this check.
  if (dialog.withdraw.text.find("{0}") == std::string::npos)
    d["withdraw"]["text"].Fail("must hold {0}, where the settings' switch is named");
  dialog.continueButton = UiButtonOf(d["continue"], dialog.continueButton.fontSize);
  if (dialog.continueButton.text.empty()) d["continue"]["text"].Fail("must not be empty");
  return c;
}

}  // namespace Pitfray
