/*
 * Builds keyframed curves from key lists, presets or content nodes, and evaluates them. The
 * constructor and AddKey keep the keys sorted by time, which the binary search in Evaluate depends
 * on. Evaluate first maps a time outside the keys by the wrap mode, then blends the two keys
 * around it.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/content/ContentNode.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so keys that share a time keep their given order. Two such keys make a jump: the first
  // ends the segment before it, the second starts the one after.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  // Only an exactly equal time is refused; the constructor does keep such keys.
  if (it != _keys.end() && it->time == key.time) return -1;
  it = _keys.insert(it, key);
  return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  const float first = _keys.front().time;
  const float last = _keys.back().time;
  // Keys that all share one time give a span of zero, which the wrapping below would divide by.
  if (_keys.size() == 1 || last <= first) return _keys.front().value;

  const float span = last - first;
  if (time < first || time > last) {
    WrapMode mode = time < first ? preWrapMode : postWrapMode;
    float offset = time - first;
    switch (mode) {
      case WrapMode::Clamp:
        return time < first ? _keys.front().value : _keys.back().value;
      case WrapMode::Loop:
        // Rounding down also works before the first key: with keys from 0 to 2, time -0.5 becomes
        // -0.5 + 2 = 1.5.
        time = first + (offset - std::floor(offset / span) * span);
        break;
      case WrapMode::PingPong: {
        // There and back takes two spans: with keys from 0 to 2, time 3 gives r = 3, mirrored to 4
        // - 3 = 1.
        float r = offset - std::floor(offset / (2 * span)) * 2 * span;
        time = first + (r <= span ? r : 2 * span - r);
        break;
      }
    }
  }

  // The segment whose end is the first key after `time`.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // Reached when the time is exactly that of the last key, which has no segment after it.
  if (it == _keys.end()) return _keys.back().value;
  if (it == _keys.begin()) return _keys.front().value;
  const Keyframe& k0 = *(it - 1);
  const Keyframe& k1 = *it;
  const double dt = static_cast<double>(k1.time) - k0.time;
  if (dt <= 0) return k1.value;
  // Tangents are per second but s runs from 0 to 1, so they are scaled by the segment's length: a
  // slope of 3 over 2 seconds becomes 6.
  const double m0 = static_cast<double>(k0.outTangent) * dt;
  const double m1 = static_cast<double>(k1.inTangent) * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // stepped
  const double s = (time - k0.time) / dt;
  const double s2 = s * s, s3 = s2 * s;
  // Halfway, at s = 0.5, both values weigh 0.5 and the tangents 0.125 and -0.125, so equal
  // tangents cancel out and leave the mean.
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  return static_cast<float>(h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope divide by zero, so the end value is dropped and one key
  // remains.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

namespace {

WrapMode ParseWrap(const ContentNode& node, const char* field) {
  const std::string text = node.String(field);
  if (text == "Clamp") return WrapMode::Clamp;
  if (text == "Loop") return WrapMode::Loop;
  if (text == "PingPong") return WrapMode::PingPong;
  // No value is returned after this, so Fail must not come back.
  node.Fail(field, "unknown wrap mode '" + text + "' (Clamp, Loop or PingPong)");
}

std::vector<Keyframe> Keys(const ContentNode& list) {
  std::vector<Keyframe> keys;
  for (const ContentNode& item : list.Items()) keys.push_back(Keyframe::Read(item));
  return keys;
}

}  // namespace

Keyframe Keyframe::Read(const ContentNode& node) {
  Keyframe key;
  if (node.IsArray()) {
    if (node.size() != 2 && node.size() != 4)
      node.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
    key.time = node[0].AsNumber();
    key.value = node[1].AsNumber();
    // A key of two numbers keeps tangents of 0, so the curve is flat at it.
    if (node.size() == 4) {
      key.inTangent = node[2].AsNumber();
      key.outTangent = node[3].AsNumber();
    }
    return key;
  }
  if (!node.IsObject() || !node.Has("time") || !node.Has("value"))
    node.Fail("a key needs a time and a value");
  key.time = node.Number("time");
  key.value = node.Number("value");
  key.inTangent = node.Number("inTangent", 0.0f);
  key.outTangent = node.Number("outTangent", 0.0f);
  return key;
}

AnimationCurve AnimationCurve::Read(const ContentNode& node) {
  if (node.IsArray()) return AnimationCurve(Keys(node));
  if (!node.IsObject() || !node.Has("keys")) node.Fail("a curve is an array of keys or an object with keys");
  // The constructor sorts, so keys may be listed in any order.
  AnimationCurve curve(Keys(node["keys"]));
  if (node.Has("preWrapMode")) curve.preWrapMode = ParseWrap(node, "preWrapMode");
  if (node.Has("postWrapMode")) curve.postWrapMode = ParseWrap(node, "postWrapMode");
  return curve;
}

}  // namespace Engine
