#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

class ContentNode;

// Tangents are slopes in value per second: the derivative of the curve as it leaves a key
// (outTangent) and as it arrives at one (inTangent). An infinite tangent makes a step.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out) {}

  // {"time", "value", "inTangent", "outTangent"} (tangents default to 0), or an array
  // [time, value] / [time, value, inTangent, outTangent].
  static Keyframe Read(const ContentNode& node);
};

// What a curve does before its first and after its last key.
enum class WrapMode { Clamp, Loop, PingPong };

// A keyframed curve evaluated as a cubic Hermite spline between neighbouring keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // 0 for a curve without keys; the key's value for a single key.
  float Evaluate(float time) const;
  // Returns the key's index, or -1 when a key already sits at that time.
  int AddKey(Keyframe key);
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const { return _keys[static_cast<size_t>(index)]; }

  // A straight line: both keys carry its slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both keys: smooth in and out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // An array of keys, or {"keys": [...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}.
  static AnimationCurve Read(const ContentNode& node);

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace Engine
