#include "game/level/PitfrayLoader.h"

#include "framework/consent/GDPRPopup.h"
#include "framework/consent/UserConsentService.h"
#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "game/analytics/FindService.h"
#include "game/analytics/GameAnalytics.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/FillBarUI.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/facebook/FB.h"
#include "platform/text/NumberFormatter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Korvelsoft::UserConsent::ConsentStatus;
using Korvelsoft::UserConsent::ConsentTypes;

void PitfrayLoader::Start() {
  if (HasBooted()) {
    // Loading the boot scene again must not reload the saved sections over the progress in
    // play: the boot runs once per process, a later visit only goes on into the game.
    GoInToGame();
    return;
  }
  if (!startScene.empty()) {
    StartDirectly();
    return;
  }
  StartRoutine(BootRoutine());
}

bool PitfrayLoader::HasBooted() const {
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (!core || !saveGameSystem) return false;
  for (const auto& [key, handler] : core->save.dataHandlers())
    if (handler == saveGameSystem) return true;
  return false;
}

void PitfrayLoader::UpdateLoadingProgress(float progress) {
  if (loadingProgressText) loadingProgressText->text = Engine::ToString(progress, "0%");
  if (FillBarUI* bar = loadingBar.get(); bar && bar->fillBarImage) bar->fillBarImage->SetFillAmount(progress);
}

void PitfrayLoader::OnAcceptGDPR() {
  if (_consentService) _consentService->SetConsentStatus(ConsentTypes::GDPR, true);
}

bool PitfrayLoader::GdprAccepted() const {
  // Without a consent service there is nobody to ask; the analytics, which follow the consent,
  // cannot run either.
  return !_consentService || _consentService->GetConsentStatus(ConsentTypes::GDPR) == ConsentStatus::Accepted;
}

void PitfrayLoader::InitializeGame() {
  Engine::FB::Init();
  UpdateLoadingProgress(0.6f);
  // The save section first: the analytics report the saved level count and coin total as user
  // properties the moment they start, and before the section is loaded both read 0.
  InitializeSaveSections();
  if (analytics) analytics->Initialize();
}

void PitfrayLoader::InitializeSaveSections() {
  if (saveGameSystem) saveGameSystem->Initialize();
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  for (Korvelsoft::ISaveDataHandler* section : otherSaveSections)
    if (core && section) core->save.RegisterSaveGameHandler(*section);
  ApplyStartLevel();
}

void PitfrayLoader::ApplyStartLevel() {
  if (startLevelIndex >= 0 && saveGameSystem) saveGameSystem->levelIndex.SetValue(startLevelIndex);
}

Engine::Routine PitfrayLoader::BootRoutine() {
  UpdateLoadingProgress(0.1f);
  _consentService = Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>();
  if (!_consentService)
    Korvelsoft::DevLog::LogError(LOG_CATEGORY, "No UserConsentService: the boot goes on without asking");
  if (Korvelsoft::Core* core = Korvelsoft::Core::Instance()) core->save.Reload();
  co_await Engine::WaitForSeconds(1.0f);

  if (!GdprAccepted()) {
    if (Korvelsoft::UserConsent::GDPRPopup* popup = gdprPopup.get()) {
      popup->gameObject().SetActive(true);
      popup->SetUpContinueListener([this] { OnAcceptGDPR(); });
    } else {
      Korvelsoft::DevLog::LogError(LOG_CATEGORY, "PitfrayLoader has no GDPR dialog to ask with");
    }
  }
  while (!GdprAccepted()) co_await Engine::NextFrame();
  UpdateLoadingProgress(0.5f);
  co_await Engine::NextFrame();

  InitializeGame();
  UpdateLoadingProgress(0.8f);
  co_await Engine::WaitForSeconds(lastLoadingWait);

  UpdateLoadingProgress(1.0f);
  co_await Engine::WaitForSeconds(finalPause);

  GoInToGame();
}

void PitfrayLoader::StartDirectly() {
  InitializeSaveSections();
  // Quietly: a start without a consent service simply starts no analytics.
  _consentService = Analytics::FindService<Korvelsoft::UserConsent::UserConsentService>();
  if (_consentService && _consentService->GetConsentStatus(ConsentTypes::GDPR) == ConsentStatus::Accepted) {
    Engine::FB::Init();
    if (analytics) analytics->Initialize();
  }
  Engine::SceneManager::LoadScene(startScene);
}

void PitfrayLoader::GoInToGame() {
  const bool firstTime = firstTimeUser && firstTimeUser->Value();
  const std::string scene = firstTime ? tutorialScene : mainScene;
  auto load = [scene] { Engine::SceneManager::LoadScene(scene); };
  if (screenFadeSystem)
    screenFadeSystem->StartFade(load);
  else
    load();
}

}  // namespace Pitfray
