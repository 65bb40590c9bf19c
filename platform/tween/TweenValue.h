#pragma once
#include <array>

#include "platform/engine/Math.h"

namespace Engine {

// A property value of one to four floats (an alpha, a scale, a position, a colour). A value of
// size 1 stands for the same number on every axis where a larger one is expected.
struct TweenValue {
  std::array<float, 4> v{};
  int size = 1;

  TweenValue() = default;
  TweenValue(float x) : v{x, 0, 0, 0}, size(1) {}
  TweenValue(Vector2 p) : v{p.x, p.y, 0, 0}, size(2) {}
  TweenValue(Vector3 p) : v{p.x, p.y, p.z, 0}, size(3) {}
  TweenValue(Color c) : v{c.r, c.g, c.b, c.a}, size(4) {}

  float operator[](int i) const { return size == 1 ? v[0] : (i < size ? v[static_cast<size_t>(i)] : 0.0f); }
  Vector2 vector2() const { return {(*this)[0], (*this)[1]}; }
  Vector3 vector3() const { return {(*this)[0], (*this)[1], size == 2 ? 0.0f : (*this)[2]}; }
  Color color() const { return {(*this)[0], (*this)[1], (*this)[2], size == 3 ? 1.0f : (*this)[3]}; }

  // Unclamped: eased progress may overshoot (back, elastic) and incremental loops run past 1.
  static TweenValue LerpUnclamped(const TweenValue& a, const TweenValue& b, float t) {
    TweenValue r;
    r.size = a.size > b.size ? a.size : b.size;
    for (int i = 0; i < r.size; ++i) r.v[static_cast<size_t>(i)] = a[i] + (b[i] - a[i]) * t;
    return r;
  }
  TweenValue operator+(const TweenValue& o) const { return Combine(o, 1.0f); }
  TweenValue operator-(const TweenValue& o) const { return Combine(o, -1.0f); }

 private:
  TweenValue Combine(const TweenValue& o, float sign) const {
    TweenValue r;
    r.size = size > o.size ? size : o.size;
    for (int i = 0; i < r.size; ++i) r.v[static_cast<size_t>(i)] = (*this)[i] + sign * o[i];
    return r;
  }
};

}  // namespace Engine
