#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Text;
}

namespace Korvelsoft {
class ISaveDataHandler;
}

namespace Korvelsoft::UserConsent {
class GDPRPopup;
class UserConsentService;
}  // namespace Korvelsoft::UserConsent

namespace Pitfray {

namespace Analytics {
class GameAnalytics;
}

class FillBarUI;
class SaveGameSystem;
struct ScreenFadeSystem;

// The boot scene's loader. With the framework running, it reloads the save sections, asks for
// GDPR consent when none is stored and waits for it, starts the Facebook SDK, the game's save
// section and its analytics, fills the loading bar in fixed steps and fades into the tutorial
// (a first-time player) or the main scene. Its waits are in game time.
class PitfrayLoader : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";

  Engine::Ref<Korvelsoft::UserConsent::GDPRPopup> gdprPopup;  // inactive until needed
  SaveGameSystem* saveGameSystem = nullptr;
  // The game's further save sections (the trap upgrades), registered right after saveGameSystem.
  std::vector<Korvelsoft::ISaveDataHandler*> otherSaveSections;
  Analytics::GameAnalytics* analytics = nullptr;
  std::string tutorialScene = "Tutorial";
  std::string mainScene = "Main";
  float lastLoadingWait = 2.0f;  // seconds at 80 %
  float finalPause = 1.0f;       // seconds at 100 %
  Engine::Variable<bool>* firstTimeUser = nullptr;
  Engine::Ref<FillBarUI> loadingBar;
  Engine::Ref<Engine::Text> loadingProgressText;
  const ScreenFadeSystem* screenFadeSystem = nullptr;
  // Set: the first frame starts the game up as the boot does before its fade (the save section,
  // and the Facebook SDK and analytics when GDPR consent is stored), without loading bar, dialog
  // or waits, and loads this scene.
  std::string startScene;
  // 0 or more: once the save section is loaded, the level index is set to it, and the game goes
  // on from that level (a start at a chosen level).
  int startLevelIndex = -1;

  // "10%" for 0.1, and the bar filled to it.
  void UpdateLoadingProgress(float progress);
  void OnAcceptGDPR();
  // Reads the first-time flag now and fades into the scene it names.
  void GoInToGame();

  // The boot has run in this process: the save section is registered with the running framework.
  bool HasBooted() const;

 protected:
  void Start() override;

 private:
  Engine::Routine BootRoutine();
  bool GdprAccepted() const;
  void InitializeGame();
  void InitializeSaveSections();
  void StartDirectly();
  void ApplyStartLevel();

  Korvelsoft::UserConsent::UserConsentService* _consentService = nullptr;
};

}  // namespace Pitfray
