/*
 * Reads authored tween clips from content nodes and reports bad input through the node concerned.
 * Several optional fields pass the clip's own value as the fallback, so their defaults stay in
 * TweenClip. ReadList applies Read to each item and keeps the order.
 */
#include "platform/tween/TweenClip.h"

#include <string_view>

#include "platform/content/ContentNode.h"

namespace Engine {
namespace {

// Spelling must match exactly, unlike the easing names. The code counts on Fail not returning.
LoopType ParseLoopType(const ContentNode& node) {
  const std::string text = node.String("loopType");
  if (text == "Restart") return LoopType::Restart;
  if (text == "Yoyo") return LoopType::Yoyo;
  if (text == "Incremental") return LoopType::Incremental;
  node.Fail("loopType", "unknown loop type '" + text + "' (Restart, Yoyo or Incremental)");
}

TweenValue ReadValue(const ContentNode& node) {
  if (node.IsNumber()) return TweenValue(node.AsNumber());
  constexpr const char* kShape = "a tween value is a number or an array of 2 to 4 numbers";
  // A one-element array is refused too: write 5, not [5].
  if (!node.IsArray() || node.size() < 2 || node.size() > 4) node.Fail(kShape);
  TweenValue value;
  value.size = static_cast<int>(node.size());
  for (size_t i = 0; i < node.size(); ++i) {
    const ContentNode item = node[i];
    if (!item.IsNumber()) node.Fail(kShape);
    value.v[i] = item.AsNumber();
  }
  return value;
}

std::string NonEmpty(const ContentNode& node, const std::string& field, const std::string& reason) {
  // Presence, then type, then content: the field is read as a string only once it is known to be
  // one.
  if (!node.Has(field) || !node[field].IsString() || node.String(field).empty()) node.Fail(field, reason);
  return node.String(field);
}

}  // namespace

TweenClip TweenClip::Read(const ContentNode& node) {
  if (!node.IsObject()) node.Fail("a tween clip is an object");
  TweenClip clip;
  clip.name = NonEmpty(node, "name", "a tween clip needs a non-empty name");
  clip.property = NonEmpty(node, "property", "a tween clip needs a non-empty property");
  clip.to = ReadValue(node["to"]);
  // Without this field clip.from stays unset, and TweenAnimation then takes the value at the
  // tween's first start.
  if (node.Has("from")) clip.from = ReadValue(node["from"]);
  clip.duration = node.Seconds("duration", clip.duration);
  clip.delay = node.Seconds("delay", clip.delay);
  if (node.Has("ease")) {
    const std::string text = node.String("ease");
    auto ease = Easing::Parse(text);
    if (!ease) node.Fail("ease", "unknown easing '" + text + "'");
    clip.ease = *ease;
  }
  clip.loops = node.Integer("loops", clip.loops);
  // Stricter than Tween::SetLoops, which would turn 0 into 1 and -5 into -1.
  if (clip.loops == 0 || clip.loops < -1) node.Fail("loops", "a positive count, or -1 for ever");
  if (node.Has("loopType")) clip.loopType = ParseLoopType(node);
  clip.autoPlay = node.Bool("autoPlay", clip.autoPlay);
  return clip;
}

std::vector<TweenClip> TweenClip::ReadList(const ContentNode& list) {
  std::vector<TweenClip> clips;
  for (const ContentNode& item : list.Items()) clips.push_back(Read(item));
  return clips;
}

}  // namespace Engine
