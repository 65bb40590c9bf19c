#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/AESEncryption.h"
#include "framework/persistence/SecureStorage.h"
#include "framework/persistence/ZipUtility.h"
#include "platform/codec/Base64.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace PersistenceTest {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(PITFRAY_SOURCE_DIR) + "/tests/framework/persistence/fixtures/" + name,
                   std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// key1 for an AES key and IV under the mask key2, made the way a project's key tool makes it.
inline std::string MakeKey1(const Engine::Bytes& key, const Engine::Bytes& iv, const std::string& key2) {
  std::string text = Engine::Base64::Encode(key) + "|" + Engine::Base64::Encode(iv);
  Engine::Bytes m(text.begin(), text.end());
  for (size_t j = 0; j < m.size(); ++j) m[j] ^= static_cast<uint8_t>(key2[j % key2.size()]);
  return Engine::Base64::Encode(m);
}

// The keys the golden fixtures were enciphered with (tools/fixtures/MakeFixtures.cs).
inline Engine::Bytes FixtureAesKey() {
  Engine::Bytes b;
  for (int i = 0; i < 32; ++i) b.push_back(static_cast<uint8_t>(1 + i * 7));
  return b;
}
inline Engine::Bytes FixtureAesIv() {
  Engine::Bytes b;
  for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(101 + i * 7));
  return b;
}
inline Korvelsoft::SecureStorageSettings FixtureSettings() {
  Korvelsoft::SecureStorageSettings s;
  s.key1 = MakeKey1(FixtureAesKey(), FixtureAesIv(), s.key2);
  return s;
}

// One item of a stored dictionary's XML, and a slot's text around such items: for damage the
// writer would never make (a duplicate key, no save version).
inline std::string DictionaryItem(const std::string& key, const std::string& value) {
  return "<item><key><string>" + key + "</string></key><value><string>" + value + "</string></value></item>";
}
inline std::string StoredDictionaryText(const std::string& items, const Engine::AesCbc* cipher,
                                        bool compressed = true) {
  std::string xml = "<SerializableDictionaryOfStringString>" + items + "</SerializableDictionaryOfStringString>";
  Engine::Bytes bytes(xml.begin(), xml.end());
  if (compressed) Korvelsoft::ZipUtility::HandleCompression(true, bytes);
  Korvelsoft::AESEncryption::EncryptStream(bytes, cipher);
  return Engine::Base64::Encode(bytes);
}

// A fresh memory store as the current preference store, and every log message captured.
class StoreFixture : public testing::Test {
 protected:
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Engine::Debug::Capture log;
};

// A save section with a fixed text; remembers what it was last given to load ("new" for fresh data).
class Section : public Korvelsoft::ISaveDataHandler {
 public:
  Section(std::string key, std::optional<std::string> text, bool dirty = true)
      : key(std::move(key)), text(std::move(text)), dirty(dirty) {}
  std::string SaveDataKey() const override { return key; }
  int32_t SaveDataVersion() const override { return 2; }
  bool IsDirtySaveData() const override { return dirty; }
  void SetIsDirtySaveData(bool d) override { dirty = d; }
  void CreateNewSaveData() override { loaded = "new"; }
  std::optional<std::string> GetSaveData() override { return text; }
  void LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper& w) override {
    loaded = w.data.value_or("<none>");
  }
  void ReloadSaveDataWrapper(const Korvelsoft::SaveDataWrapper* w) override {
    loaded = w ? w->data.value_or("<none>") : "new";
  }
  std::string key;
  std::optional<std::string> text;
  bool dirty;
  std::string loaded;
};

}  // namespace PersistenceTest
