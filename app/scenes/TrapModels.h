#pragma once
#include <string>

#include "app/content/TrapsContent.h"
#include "app/scenes/TrapSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Pitfray {

class TrapBuildVisual;

// The trap a card builds, by its template name (one of TrapsContent::TemplateNames()): the
// model, its colliders and effects and the trap's behaviour wired to `settings`.
Engine::Template<Engine::GameObject> TrapTemplate(const std::string& name, const TrapsContent& content,
                                                  const TrapSettings& settings);

// The marker of a build point: a ring of `ringRadius` on the floor around a faint disc, the ghost
// of the trap and the line that ties them.
Engine::Template<TrapBuildVisual> MarkerTemplate(const TrapsContent& content, float ringRadius);

}  // namespace Pitfray
