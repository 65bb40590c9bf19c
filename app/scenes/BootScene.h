#pragma once
#include "app/content/Content.h"
#include "app/scenes/SceneOptions.h"
#include "platform/engine/World.h"

namespace Pitfray {

class PitfrayLoader;

// The first scene: the framework (Core with its services, the game's save section) and the boot
// loader with its loading screen (title, bar, percentage) and the GDPR dialog, fading into the
// tutorial or the main scene. With another start scene in `options` the loader starts the game
// in the first frame, without screen or dialog, and loads that scene. `scene` is being built.
PitfrayLoader& BuildBootScene(Engine::Scene& scene, const Content& content, const SceneOptions& options = {});

}  // namespace Pitfray
