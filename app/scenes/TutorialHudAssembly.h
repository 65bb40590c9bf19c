#pragma once
#include "app/content/TutorialContent.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray {

class TutorialHUD_UI;

// Gives the tutorial level's round HUD (its object holds the round HUD's elements) the narrator's
// speech bubble with its clickable text, the instruction panel and the highlight around the
// countdown, all closed; hides the coin counter and the round display, which the tutorial HUD does
// not show. A click on the bubble raises `clicked`.
void BuildTutorialHud(TutorialHUD_UI& hud, const TutorialHudContent& content, Engine::GameEvent& clicked);

}  // namespace Pitfray
