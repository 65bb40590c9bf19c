#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClip.h"
#include "platform/tween/TweenProperties.h"

namespace Engine {

// The authored animations of one element. Each clip becomes a tween whose target is this
// element's game object and whose id is the clip's name, so the game restarts it with
// Tweens::Restart(object, "Show"). The tweens are built when the element wakes, survive their
// completion (they are restarted again and again) and die with the object.
class TweenAnimation : public Component {
 public:
  TweenAnimation() = default;
  explicit TweenAnimation(std::vector<TweenClip> clips) : _clips(std::move(clips)) {}

  // Rebuilds the tweens at once when the element is already awake.
  void SetClips(std::vector<TweenClip> clips);
  const std::vector<TweenClip>& clips() const { return _clips; }
  // The tween of the clip `name`; inactive when there is none.
  Tween GetTween(std::string_view name) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Track {
    const TweenProperty* property = nullptr;
    TweenValue rest;
    TweenValue from;
    Tween tween;
  };
  void Build();
  void KillAll();
  void Set(size_t index, float progress);

  std::vector<TweenClip> _clips;
  std::vector<Track> _tracks;  // one per clip
  bool _awake = false;
};

}  // namespace Engine
