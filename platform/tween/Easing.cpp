/*
 * Turns linear progress into eased progress and maps curves to and from their names. Evaluate
 * settles progress at or beyond the ends itself and leaves the rest to Eval, whose formulas are
 * written for the range 0 to 1. The name table serves both directions by position: Name indexes it
 * with the enumerator, and Parse turns a matching index back into one.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // about 10 % overshoot
// InOutBack draws each half at half height, so the plain constant would overshoot by only about 5
// %; the factor brings it back to about 10 %.
constexpr double kBackInOut = kBack * 1.525;

// Four pieces of one parabola, shifted so that neighbours meet at 1. The first reaches 1 at t =
// 1/2.75 because 7.5625 is 2.75 squared. The next dips to 0.75 at 1.5/2.75, the later ones to
// 0.9375 and 0.984375, and the last ends on 1.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double InPow(double t, int n) {
  return std::pow(t, n);
}
double OutPow(double t, int n) {
  return 1 - std::pow(1 - t, n);
}
// The halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
double InOutPow(double t, int n) {
  return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

double Eval(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      // Goes below zero first: t = 0.5 gives about -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                     : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr double c = 2 * kPi / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Wobble:
      return std::sin(2 * kPi * t);
  }
  // Reached only by a value that matches no enumerator, which then runs linearly.
  return t;
}

// Must keep the order of the Ease enumerators, or Name and Parse would both answer with the wrong
// curve.
constexpr std::array<std::string_view, 32> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Wobble"};

// Makes spellings comparable: in-out_Quad becomes inoutquad. The cast to unsigned char is needed
// because tolower is undefined for negative values other than EOF.
std::string Fold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '-' && c != '_' && c != ' ')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // Pinned ends: the exponential and elastic formulas only approach them.
  if (t <= 0) return 0;
  // Computing sin(2 * kPi) for Wobble would leave a tiny remainder instead of an exact 0.
  if (t >= 1) return ease == Ease::Wobble ? 0 : 1;
  return static_cast<float>(Eval(ease, t));
}

std::string_view Easing::Name(Ease ease) {
  return kNames[static_cast<size_t>(ease)];
}

std::optional<Ease> Easing::Parse(std::string_view text) {
  std::string folded = Fold(text);
  // Text that folds to nothing matches no name and gives nullopt.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (Fold(kNames[i]) == folded) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace Engine
