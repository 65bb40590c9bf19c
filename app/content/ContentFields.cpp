/*
 * Reads a named field, or a whole UI element, from a content node and fails on the node at fault
 * when its shape or range is wrong. The vector and colour readers go through Numbers, and the UI
 * readers build on those and on Positive. Nothing is kept between calls, so the readers can run in
 * any order.
 */
#include "app/content/ContentFields.h"

#include <limits>

namespace Pitfray {

using Engine::ContentNode;

float Positive(const ContentNode& node, const std::string& field) {
  const float v = node.Number(field);
  // Written as a negated test so that NaN fails too, along with 0.
  if (!(v > 0.0f)) node[field].Fail("must be greater than 0");
  return v;
}

float NonNegative(const ContentNode& node, const std::string& field) {
  return node.Number(field, 0.0f, std::numeric_limits<float>::max());
}

std::vector<float> Numbers(const ContentNode& node, const std::string& field, size_t count) {
  ContentNode array = node[field];
  if (!array.IsArray() || array.size() != count)
    array.Fail("expected an array of " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const ContentNode& item : array.Items()) {
    if (!item.IsNumber()) item.Fail("expected a number");
    out.push_back(item.AsNumber());
  }
  return out;
}

Engine::Vector2 Vector2Of(const ContentNode& node, const std::string& field) {
  auto v = Numbers(node, field, 2);
  return {v[0], v[1]};
}

Engine::Vector3 Vector3Of(const ContentNode& node, const std::string& field) {
  // This call only checks that there are exactly three numbers and its result is dropped; the
  // values are read again below as world coordinates.
  Numbers(node, field, 3);
  const ContentNode array = node[field];
  return {array[0].AsWorldCoordinate(), array[1].AsWorldCoordinate(), array[2].AsWorldCoordinate()};
}

// [r, g, b] or [r, g, b, a].
Engine::Color ColorOf(const ContentNode& node, const std::string& field) {
  ContentNode array = node[field];
  // Numbers takes one exact count, so the choice between 3 and 4 has to be settled here before
  // array.size() is passed on as that count.
  if (!array.IsArray() || array.size() < 3 || array.size() > 4)
    array.Fail("expected a colour of 3 or 4 numbers");
  auto v = Numbers(node, field, array.size());
  for (float c : v)
    if (c < 0.0f || c > 1.0f) array.Fail("colour components must be between 0 and 1");
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

UiBox UiBoxOf(const ContentNode& node) {
  UiBox box;
  if (node.Has("anchor")) {
    box.anchor = Vector2Of(node, "anchor");
    if (box.anchor.x < 0.0f || box.anchor.x > 1.0f || box.anchor.y < 0.0f || box.anchor.y > 1.0f)
      node["anchor"].Fail("anchors must be between 0 and 1");
  }
  box.position = Vector2Of(node, "position");
  box.size = Vector2Of(node, "size");
  // A size of 0 passes on either axis.
  if (box.size.x < 0.0f || box.size.y < 0.0f) node["size"].Fail("must not be negative");
  return box;
}

UiText UiTextOf(const ContentNode& node) {
  UiText text;
  text.text = node.String("text", "");
  text.box = UiBoxOf(node);
  text.fontSize = Positive(node, "fontSize");
  if (node.Has("color")) text.color = ColorOf(node, "color");
  return text;
}

UiButton UiButtonOf(const ContentNode& node, float fontSize) {
  UiButton button;
  button.text = node.String("text", "");
  button.box = UiBoxOf(node);
  // The caller's fontSize is used as it comes, without the Positive check.
  button.fontSize = node.Has("fontSize") ? Positive(node, "fontSize") : fontSize;
  button.color = ColorOf(node, "color");
  return button;
}

}  // namespace Pitfray
