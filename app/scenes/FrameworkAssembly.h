#pragma once
#include <vector>

#include "app/content/Content.h"
#include "framework/core/ServiceCreator.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

namespace Analytics {
class GameAnalytics;
}

// The assets the framework's services are made from, by the names of core.json's
// `serviceCreators` (checked when the content was loaded), in that order.
std::vector<Korvelsoft::ServiceCreator*> ServiceCreatorsOf(const Content& content, Engine::Assets& assets);

// The asset "GameAnalytics", bound to the level's events and the saved variables (levels
// played, coin total, level index) and the level's own (coins gained, waves finished).
Analytics::GameAnalytics& BindGameAnalytics(Engine::Assets& assets);

}  // namespace Pitfray
