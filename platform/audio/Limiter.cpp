/*
 * Lowers the level when a peak passes the threshold, using one gain for both channels. Each input
 * frame yields a needed gain, which passes through a release, a sliding minimum and a moving
 * average before it scales the frame leaving the delay line. State carries over between calls, so
 * block size does not change the result.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioTypes.h"

namespace Engine {

Limiter::Limiter(float thresholdDb, float releaseSeconds)
    : _threshold(std::pow(10.0f, thresholdDb / 20.0f)),
      _release(std::exp(-1.0f / (releaseSeconds * static_cast<float>(kAudioSampleRate)))) {
  _average.fill(1.0f);
}

void Limiter::Process(float* samples, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float* s = samples + 2 * f;
    float peak = std::max(std::abs(s[0]), std::abs(s[1]));
    float needed = peak > _threshold ? _threshold / peak : 1.0f;
    // Falls at once but recovers slowly: the gap to 1 shrinks by a factor of e every 3840 frames
    // at the default 0.08 s.
    _held = std::min(needed, 1.0f - (1.0f - _held) * _release);

    // Each minimum covers the frame leaving the delay line, so their average does too.
    while (_minCount > 0 && _minValue[(_minHead + _minCount - 1) % _minValue.size()] >= _held) --_minCount;
    _minValue[(_minHead + _minCount) % _minValue.size()] = _held;
    _minIndex[(_minHead + _minCount) % _minValue.size()] = _frame;
    ++_minCount;
    // An entry 96 frames old leaves after the new one enters, hence the 97 slots. The new entry
    // cannot expire, so the queue is never empty below.
    while (_minIndex[_minHead] + kLookahead <= _frame) {
      _minHead = (_minHead + 1) % _minValue.size();
      --_minCount;
    }
    float minimum = _minValue[_minHead];
    _averageSum += static_cast<double>(minimum) - _average[_averagePos];
    _average[_averagePos] = minimum;
    _averagePos = (_averagePos + 1) % kLookahead;
    if (_averagePos == 0) {  // keeps the running sum from drifting
      _averageSum = 0;
      for (float a : _average) _averageSum += a;
    }
    float gain = std::min(1.0f, static_cast<float>(_averageSum / static_cast<double>(kLookahead)));

    float delayedL = _delay[2 * _delayPos], delayedR = _delay[2 * _delayPos + 1];
    _delay[2 * _delayPos] = s[0];
    _delay[2 * _delayPos + 1] = s[1];
    _delayPos = (_delayPos + 1) % kDelay;
    s[0] = std::clamp(delayedL * gain, -1.0f, 1.0f);
    s[1] = std::clamp(delayedR * gain, -1.0f, 1.0f);
    _lastGain = gain;
    ++_frame;
  }
}

}  // namespace Engine
