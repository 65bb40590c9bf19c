#pragma once
#include "platform/ui/Shadow.h"

namespace Engine {

// Rings the object's text with `effectColor`, `effectDistance.x` canvas units wide (images get
// no outline).
class Outline : public Shadow {};

}  // namespace Engine
