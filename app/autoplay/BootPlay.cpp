/*
 * Claims the frame while the boot scene's loader exists, and clicks the privacy dialog's continue
 * button once it is ready.
 */
#include "app/autoplay/BootPlay.h"

#include "app/autoplay/Pointer.h"
#include "framework/consent/GDPRPopup.h"
#include "game/level/PitfrayLoader.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace Pitfray {

bool BootPlay::Plays(AutoplayFrame& frame) {
  // Remembering the scene keeps one without a loader from being searched again every frame.
  if (!_loader && _looked != &frame.world.activeScene()) {
    _looked = &frame.world.activeScene();
    _loader = frame.world.FindFirstObjectByType<PitfrayLoader>();
  }
  return static_cast<bool>(_loader);
}

PointerIntent BootPlay::Decide(AutoplayFrame& frame) {
  auto* dialog = frame.world.FindFirstObjectByType<Korvelsoft::UserConsent::GDPRPopup>();
  if (!dialog) return {};
  PointerIntent click = frame.pointer.ClickWhenReady(dialog->continueButton.get());
  if (click.kind == PointerIntent::Kind::Click) ++_continued;
  return click;
}

}  // namespace Pitfray
