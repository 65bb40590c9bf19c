#pragma once
#include "app/content/TrapsContent.h"
#include "platform/engine/World.h"

namespace Engine {
class Canvas;
}

namespace Pitfray {

class TrapBuildMenuUI;

// The build menu on `canvas`, laid out for the 1080 x 1920 reference screen: the selection panel
// with a card per offered trap and a cancel button, and the replacement panel with the old and
// the new trap and replace, keep and cancel. Both panels are closed until shown.
TrapBuildMenuUI& BuildTrapBuildMenu(Engine::Scene& scene, const TrapsContent& content,
                                    Engine::Canvas* canvas);

}  // namespace Pitfray
