/*
 * Keeps the current store in one function-local static, created on first use and replaced by
 * SetCurrent or a Scope.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/engine/Application.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace Engine {
namespace {
std::shared_ptr<PreferenceStore>& Slot() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore& PlayerPrefs::Current() {
  auto& store = Slot();
  if (!store) store = std::make_shared<SqlitePreferenceStore>(Application::persistentDataPath());
  return *store;
}

void PlayerPrefs::SetCurrent(std::shared_ptr<PreferenceStore> store) {
  Slot() = std::move(store);
}

// The old store is saved before the slot is overwritten; nested scopes must therefore end in
// reverse order.
PlayerPrefs::Scope::Scope(std::shared_ptr<PreferenceStore> store) : _previous(Slot()) {
  Slot() = std::move(store);
}

PlayerPrefs::Scope::~Scope() {
  Slot() = std::move(_previous);
}

}  // namespace Engine
