/*
 * Applies commands to a fixed pool of voices, sums those voices into stereo blocks, then limits
 * the result. Apply mostly sets targets and flags; RenderBlock moves the audible gains toward them
 * block by block, and MixVoice ramps each voice across the block while reading its clip. A voice
 * normally frees its slot by running out of a clip that does not loop or by finishing a fade.
 * Apply and Render must not overlap, since both change the same voices without locks.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr float kRate = static_cast<float>(kAudioSampleRate);
constexpr float kDeclickSeconds = 0.003f;
// Volume, mute and pause changes take this long for a full swing: fast, but never a click.
constexpr float kGainSeconds = 0.01f;
constexpr float kDuckSeconds = 0.15f;

float Approach(float current, float target, float maxStep) {
  if (current < target) return std::min(target, current + maxStep);
  return std::max(target, current - maxStep);
}

void PanGains(float pan, float& left, float& right) {
  // Constant power, scaled so the centre is unity on both sides.
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
  // Capped at 1, so panning lowers the far side and never boosts the near one: pan 0.5 gives left
  // 0.541 and right 1.307, cut to 1.
  left = std::min(1.0f, std::cos(angle) * 1.41421356f);
  right = std::min(1.0f, std::sin(angle) * 1.41421356f);
}

}  // namespace

Mixer::Mixer(std::shared_ptr<const SoundBank> bank, size_t voices) : _bank(std::move(bank)), _voices(voices) {}

Mixer::Voice* Mixer::Start(int clip, SoundHandle handle, float volume, float pitch, float pan) {
  if (!_bank || clip < 0 || static_cast<size_t>(clip) >= _bank->size()) return nullptr;
  const AudioClip& data = _bank->clip(clip);
  if (data.frames() == 0) return nullptr;

  // A fifth voice of one sound replaces its oldest, which fades out in a few milliseconds.
  Voice* oldest = nullptr;
  int playing = 0;
  for (Voice& v : _voices) {
    if (!v.active || v.releasing || v.clip != clip) continue;
    ++playing;
    if (!oldest || v.serial < oldest->serial) oldest = &v;
  }
  // The replaced voice keeps its slot while it fades, so the new one looks for another first.
  if (playing >= kVoicesPerSound && oldest) FadeOut(*oldest, kDeclickSeconds);

  Voice* slot = nullptr;
  for (Voice& v : _voices)
    if (!v.active) {
      slot = &v;
      break;
    }
  if (!slot) {
    // Every voice busy: take one already fading out, else the oldest effect. Music keeps its voice.
    for (Voice& v : _voices) {
      if (v.musicLoop && !v.releasing) continue;
      // Releasing voices are taken before the rest, and within each group the lowest serial, the
      // oldest, wins.
      if (!slot || (v.releasing && !slot->releasing) || (v.releasing == slot->releasing && v.serial < slot->serial))
        slot = &v;
    }
    if (!slot) return nullptr;
  }

  Voice& v = *slot;
  // Clears what the slot's last owner left, and sets fresh again so the first block starts without
  // a ramp.
  v = Voice{};
  v.active = true;
  v.clip = clip;
  v.data = &data;
  v.handle = handle;
  v.serial = ++_serial;
  v.category = data.category;
  v.sting = data.sting;
  v.step = std::clamp(pitch, 0.05f, 8.0f);
  v.volume = std::max(volume, 0.0f);
  v.pan = pan;
  return &v;
}

void Mixer::FadeOut(Voice& v, float seconds) {
  v.releasing = true;
  float s = std::max(seconds, kDeclickSeconds);
  // A drop per frame measured from full level: 0.02 s gives 1/960, so a voice already at half
  // fades out in 480 frames.
  v.fadeDelta = -1.0f / (s * kRate);
}

void Mixer::Apply(const AudioCommand& c) {
  switch (c.type) {
    case AudioCommandType::Play:
      Start(c.clip, c.handle, c.volume, c.pitch, c.pan);
      break;
    case AudioCommandType::Stop:
      for (Voice& v : _voices)
        if (v.active && v.handle == c.handle && c.handle != 0) FadeOut(v, c.seconds);
      break;
    case AudioCommandType::SetParams:
      for (Voice& v : _voices)
        if (v.active && v.handle == c.handle && c.handle != 0) {
          v.volume = std::max(c.volume, 0.0f);
          v.step = std::clamp(c.pitch, 0.05f, 8.0f);
          v.pan = c.pan;
        }
      break;
    case AudioCommandType::PlayMusic: {
      bool kept = false;
      for (Voice& v : _voices) {
        if (!v.active || !v.musicLoop) continue;
        if (v.clip == c.clip && !kept) {
          // Already the music: keep it going (and bring it back if it was fading out).
          kept = true;
          v.releasing = false;
          // Rises from wherever the fade stands; RenderBlock caps it at 1, so a loop at full level
          // stays there.
          v.fadeDelta = c.seconds > 0 ? 1.0f / (c.seconds * kRate) : 1.0f;
          v.volume = std::max(c.volume, 0.0f);
        } else if (!v.releasing) {
          FadeOut(v, c.seconds);
        }
      }
      if (kept) break;
      // The old loops are already releasing here, so Start may take one of their slots when every
      // voice is busy.
      if (Voice* v = Start(c.clip, c.handle, c.volume, 1.0f, 0.0f)) {
        v->musicLoop = true;
        if (c.seconds > 0) {
          v->fade = 0;
          v->fadeDelta = 1.0f / (c.seconds * kRate);
        }
      }
      break;
    }
    case AudioCommandType::StopMusic:
      for (Voice& v : _voices)
        if (v.active && v.musicLoop && !v.releasing) FadeOut(v, c.seconds);
      break;
    case AudioCommandType::StopAll:
      for (Voice& v : _voices)
        if (v.active && !v.releasing) FadeOut(v, c.seconds);
      break;
    // From here on only targets change; RenderBlock ramps the gains in use toward them.
    case AudioCommandType::SetCategoryVolume:
      _volume[static_cast<size_t>(c.category)] = std::clamp(c.volume, 0.0f, 1.0f);
      break;
    case AudioCommandType::SetMasterVolume:
      _master = std::clamp(c.volume, 0.0f, 1.0f);
      break;
    case AudioCommandType::SetMuted:
      _muted = c.flag;
      break;
    case AudioCommandType::SetPaused:
      _paused[static_cast<size_t>(c.category)] = c.flag;
      break;
  }
}

int Mixer::PlayingVoices(int clip) const {
  int n = 0;
  for (const Voice& v : _voices) n += v.active && !v.releasing && v.clip == clip;
  return n;
}

int Mixer::ActiveVoices() const {
  int n = 0;
  for (const Voice& v : _voices) n += v.active;
  return n;
}

bool Mixer::IsPlaying(SoundHandle handle) const {
  for (const Voice& v : _voices)
    if (v.active && v.handle == handle && handle != 0) return true;
  return false;
}

void Mixer::Render(float* out, size_t frames) {
  for (size_t done = 0; done < frames;) {
    size_t n = std::min(kBlockFrames, frames - done);
    RenderBlock(out + 2 * done, n);
    done += n;
  }
  _limiter.Process(out, frames);
}

void Mixer::RenderBlock(float* out, size_t frames) {
  // MixVoice adds to the buffer, so it has to start silent.
  std::memset(out, 0, frames * 2 * sizeof(float));
  // A block of 64 frames gives 64 / 480, about 0.133, so a full swing takes eight blocks.
  const float swing = static_cast<float>(frames) / (kGainSeconds * kRate);

  // Paused categories stand still once they have faded out; the others keep moving.
  std::array<bool, kAudioCategoryCount> frozen{};
  for (size_t c = 0; c < kAudioCategoryCount; ++c) {
    // Tested before the gain moves, so the block that ramps down to zero is still mixed; after it
    // the voices are skipped and keep their position for the resume.
    frozen[c] = _paused[c] && _categoryGain[c] <= 0.0f;
    _categoryGain[c] = Approach(_categoryGain[c], _paused[c] ? 0.0f : _volume[c], swing);
  }
  _masterGain = Approach(_masterGain, _muted ? 0.0f : _master, swing);
  // The strongest duck among the active stings wins; a sting that is releasing lets the music rise
  // again.
  float duckTarget = 1.0f;
  for (const Voice& v : _voices)
    if (v.active && v.sting && !v.releasing) duckTarget = std::min(duckTarget, v.data->duck);
  _duck = Approach(_duck, duckTarget, static_cast<float>(frames) / (kDuckSeconds * kRate));

  for (Voice& v : _voices) {
    if (!v.active || frozen[static_cast<size_t>(v.category)]) continue;
    v.fade = std::clamp(v.fade + v.fadeDelta * static_cast<float>(frames), 0.0f, 1.0f);
    float gain = v.volume * v.fade * _categoryGain[static_cast<size_t>(v.category)] * _masterGain *
                 (v.musicLoop ? _duck : 1.0f);
    float pl, pr;
    PanGains(v.pan, pl, pr);
    // Without this a new voice would ramp up from zero and lose its attack.
    if (v.fresh) {
      v.gainL = gain * pl;
      v.gainR = gain * pr;
      v.fresh = false;
    }
    MixVoice(v, out, frames, gain * pl, gain * pr);
    // Checked after mixing, so the last ramp down to zero is heard before the slot is freed.
    if (v.fade <= 0.0f && v.fadeDelta < 0) v.active = false;
  }
}

void Mixer::MixVoice(Voice& v, float* out, size_t frames, float endL, float endR) {
  const AudioClip& clip = *v.data;
  const float* s = clip.samples.data();
  const size_t length = clip.frames();
  const double len = static_cast<double>(length);
  const float stepL = (endL - v.gainL) / static_cast<float>(frames);
  const float stepR = (endR - v.gainR) / static_cast<float>(frames);
  float gl = v.gainL, gr = v.gainR;
  double pos = v.position;
  const bool stereo = clip.channels == 2;
  for (size_t f = 0; f < frames; ++f) {
    gl += stepL;
    gr += stepR;
    size_t i0 = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(i0));
    size_t i1 = i0 + 1;
    bool last = i1 >= length;
    if (last) i1 = 0;
    if (stereo) {
      float l0 = s[2 * i0], r0 = s[2 * i0 + 1];
      // Past the final frame a loop blends into its first frame, while a one-shot blends into
      // silence.
      float l1 = last && !clip.loop ? 0.0f : s[2 * i1];
      float r1 = last && !clip.loop ? 0.0f : s[2 * i1 + 1];
      out[2 * f] += (l0 + (l1 - l0) * frac) * gl;
      out[2 * f + 1] += (r0 + (r1 - r0) * frac) * gr;
    } else {
      float a = s[i0];
      float b = last && !clip.loop ? 0.0f : s[i1];
      float x = a + (b - a) * frac;
      out[2 * f] += x * gl;
      out[2 * f + 1] += x * gr;
    }
    pos += v.step;
    if (pos >= len) {
      if (!clip.loop) {
        v.active = false;
        break;
      }
      // Takes off whole lengths, since a step can exceed a very short loop: position 10 in a clip
      // of 3 frames becomes 1.
      pos -= len * std::floor(pos / len);
    }
  }
  v.position = pos;
  v.gainL = endL;
  v.gainR = endR;
}

}  // namespace Engine
