/*
 * Builds a tween for each clip with a known property, running progress from 0 to 1, and writes the
 * blended value to that property of the game object. Clips and tracks share an index, which the
 * tween callbacks capture to find both again, so the two lists must stay in step. Build therefore
 * kills the old tweens before it makes new ones.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Engine {

void TweenAnimation::SetClips(std::vector<TweenClip> clips) {
  _clips = std::move(clips);
  if (_awake) Build();
}

Tween TweenAnimation::GetTween(std::string_view name) const {
  // Tests both sizes because there are no tracks before Awake; the first of several equal names
  // wins.
  for (size_t i = 0; i < _clips.size() && i < _tracks.size(); ++i)
    if (_clips[i].name == name) return _tracks[i].tween;
  return {};
}

void TweenAnimation::Awake() {
  _awake = true;
  Build();
}

void TweenAnimation::OnDestroy() {
  KillAll();
}

void TweenAnimation::KillAll() {
  for (Track& t : _tracks) t.tween.Kill();
  _tracks.clear();
}

void TweenAnimation::Build() {
  KillAll();
  _tracks.resize(_clips.size());
  GameObject& go = gameObject();
  for (size_t i = 0; i < _clips.size(); ++i) {
    const TweenClip& clip = _clips[i];
    Track& track = _tracks[i];
    track.property = TweenProperties::Find(clip.property);
    // The empty track stays in place so that later indexes still match their clips.
    if (!track.property) {
      Debug::Log(LogType::Warning, "Tween",
                 "Tween property '" + clip.property + "' of clip '" + clip.name + "' on '" + go.Name() +
                     "' is not known");
      continue;
    }
    if (track.property->offsetFromRest) track.rest = track.property->get(go);
    if (clip.from) track.from = *clip.from;
    Tween t = Tweens::FromTo(0, 1, clip.duration, [this, i](float p) { Set(i, p); });
    t.SetId(clip.name)
        .SetTarget(go)
        .SetDelay(clip.delay)
        .SetEase(clip.ease)
        .SetLoops(clip.loops, clip.loopType)
        .SetAutoKill(false);
    if (!clip.from)
      t.OnStart([this, i] {
        Track& tr = _tracks[i];
        TweenValue now = tr.property->get(gameObject());
        // Stored relative to rest because Set adds rest back: rest 100 and a current 130 give 30.
        tr.from = tr.property->offsetFromRest ? now - tr.rest : now;
      });
    if (!clip.autoPlay) t.Pause();
    track.tween = t;
  }
}

void TweenAnimation::Set(size_t index, float progress) {
  const Track& track = _tracks[index];
  // Unclamped, so curves that pass 1 overshoot: 0 to 10 at 1.1 gives 11.
  TweenValue v = TweenValue::LerpUnclamped(track.from, _clips[index].to, progress);
  if (track.property->offsetFromRest) v = track.rest + v;
  track.property->set(gameObject(), v);
}

}  // namespace Engine
