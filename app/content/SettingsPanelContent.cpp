/*
 * Reads the settings panel's layout from its JSON file into one struct that is returned by value.
 * The loader takes the fields in turn and hands both volume rows to a shared helper, so music and
 * effects obey the same rules. The slider's colours and handle size are read once, outside the
 * rows, and serve both.
 */
#include "app/content/SettingsPanelContent.h"

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentNode;

VolumeRowLayout VolumeRowOf(const ContentNode& node) {
  node.AllowOnly({"label", "value", "slider"});
  VolumeRowLayout row;
  row.label = UiTextOf(node["label"]);
  row.value = UiTextOf(node["value"]);
  row.slider = UiBoxOf(node["slider"]);
  // Reported on the size field itself, so the error leads to the number to change.
  if (row.slider.size.x <= 0.0f) node["slider"]["size"].Fail("a slider needs a width");
  return row;
}

}  // namespace

SettingsPanelContent LoadSettingsPanelContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/settingspanel.json", "content/settingspanel.json");
  const ContentNode root = doc.root();
  root.AllowOnly({"backdrop", "panelColor", "panel", "title", "music", "effects", "slider", "sound",
                  "shareAnalytics", "back"});
  SettingsPanelContent c;
  c.backdrop = ColorOf(root, "backdrop");
  c.panelColor = ColorOf(root, "panelColor");
  c.panel = UiBoxOf(root["panel"]);
  c.title = UiTextOf(root["title"]);
  c.music = VolumeRowOf(root["music"]);
  c.effects = VolumeRowOf(root["effects"]);
  const ContentNode slider = root["slider"];
  slider.AllowOnly({"trackColor", "fillColor", "handleColor", "handleSize"});
  c.trackColor = ColorOf(slider, "trackColor");
  c.fillColor = ColorOf(slider, "fillColor");
  c.handleColor = ColorOf(slider, "handleColor");
  c.handleSize = Vector2Of(slider, "handleSize");
  if (c.handleSize.x <= 0.0f || c.handleSize.y <= 0.0f) slider["handleSize"].Fail("must be greater than 0");
  // Each button's starting font size from the struct (52, 44 and 56) is passed in before the
  // assignment replaces the button.
  c.sound = UiButtonOf(root["sound"], c.sound.fontSize);
  c.shareAnalytics = UiButtonOf(root["shareAnalytics"], c.shareAnalytics.fontSize);
  c.back = UiButtonOf(root["back"], c.back.fontSize);
  return c;
}

}  // namespace Pitfray
