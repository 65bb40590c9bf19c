#include "game/presentation/SettingsPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Pitfray {

// Awake comes with the first Open, when the back button can first be pressed.
void SettingsPanel::Awake() {
  if (Engine::Button* b = backButton.get()) b->onClick.AddListener(this, &SettingsPanel::Close);
}

void SettingsPanel::OnDestroy() {
  if (Engine::Button* b = backButton.get()) b->onClick.RemoveListener(this, &SettingsPanel::Close);
}

bool SettingsPanel::isOpen() const {
  return gameObject().activeSelf();
}

void SettingsPanel::Open() {
  gameObject().SetActive(true);
}

void SettingsPanel::Close() {
  if (!isOpen()) return;
  gameObject().SetActive(false);
  onClosed.Invoke();
}

}  // namespace Pitfray
