#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/core/Core.h"
#include "framework/core/IKorvelSaveData.h"
#include "framework/core/IKorvelService.h"
#include "framework/core/ServiceCreator.h"
#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SerializationUtility.h"

namespace Korvelsoft {

// A service that is its own creator: listing the asset among Core's creators makes the asset
// itself the service. BaseKorvelService<TSettings, TSaveData> adds one save section.
template <class TSettings, class TSaveData = void>
class BaseKorvelService;

template <class TSettings>
class BaseKorvelService<TSettings, void> : public ServiceCreator, public IKorvelService {
 public:
  // The service's settings asset; the service counts as initialized once it has one.
  TSettings* settings = nullptr;

  virtual std::string ServiceKey() const = 0;
  TSettings* Settings() const { return settings; }
  void SetSettings(TSettings* value) { settings = value; }

  bool IsInitialized() const override { return settings != nullptr; }
  void Initialize() override {}
  void Disable() override {}
  std::shared_ptr<IKorvelService> CreateService() override { return NonOwning(*this); }
};

// TSaveData: default-constructible, an IKorvelSaveData, with an Engine::XmlSerializer. It is
// stored as the base64 text of its bare serialization (XML only).
template <class TSettings, class TSaveData>
class BaseKorvelService : public BaseKorvelService<TSettings, void>, public ISaveDataHandler {
  static_assert(std::is_base_of_v<IKorvelSaveData, TSaveData>, "save data must implement IKorvelSaveData");
  static_assert(std::is_default_constructible_v<TSaveData>, "save data needs a parameterless constructor");

 public:
  using Base = BaseKorvelService<TSettings, void>;

  // None until created or loaded.
  std::optional<TSaveData> state;

  virtual int32_t ServiceSaveVersion() const { return 1; }
  ISaveDataHandler& SaveDataHandler() { return *this; }

  bool IsInitialized() const override { return Base::IsInitialized() && state.has_value(); }
  // Registers the section with the running Core's save game manager.
  void Initialize() override {
    Core* core = Core::Instance();
    if (!core) throw std::runtime_error("Core instance could not be found!");
    core->save.RegisterSaveGameHandler(*this);
  }
  void Disable() override { state.reset(); }

  std::string SaveDataKey() const override { return this->ServiceKey(); }
  int32_t SaveDataVersion() const override { return ServiceSaveVersion(); }
  bool IsDirtySaveData() const override { return _isDirtySaveData; }
  void SetIsDirtySaveData(bool dirty) override { _isDirtySaveData = dirty; }

  void CreateNewSaveData() override {
    state.emplace();
    state->Initialize(*this);
    _isDirtySaveData = true;
  }

  // Only when dirty; a disabled service (no state) has nothing to write. Nor has a state that
  // cannot be serialized (the pipeline has logged why): its empty text would be stored and read
  // back as no section, starting the service over on new data; the stored section stays instead.
  std::optional<std::string> GetSaveData() override {
    if (!_isDirtySaveData || !state) return std::nullopt;
    std::string text = SerializationUtility::SerializeToBase64(*state, false, nullptr);
    if (text.empty()) return std::nullopt;
    return text;
  }

  // An empty, blank or undecodable text starts the service on new data (which is then dirty).
  void LoadSaveDataWrapper(const SaveDataWrapper& loaded) override { Load(&loaded); }
  void ReloadSaveDataWrapper(const SaveDataWrapper* loaded) override { Load(loaded); }

 private:
  static bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
  }

  void Load(const SaveDataWrapper* loaded) {
    if (!loaded || !loaded->data || IsBlank(*loaded->data)) {
      CreateNewSaveData();
      return;
    }
    std::optional<TSaveData> decoded =
        SerializationUtility::DeserializeFromBase64<TSaveData>(*loaded->data, std::nullopt, false, nullptr);
    if (!decoded) {
      CreateNewSaveData();
      return;
    }
    state = std::move(decoded);
    _isDirtySaveData = false;
    state->Initialize(*this);
  }

  bool _isDirtySaveData = false;
};

}  // namespace Korvelsoft
